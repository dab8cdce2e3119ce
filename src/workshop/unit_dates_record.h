#pragma once
// The due dates of the unit on the identification sheet: next maintenance,
// charge validity and next test, worked out from the service's periods,
// the order's planned exit and the last test, with the sheet's step code
// and its memory of the last test's month and year.

#include <QDate>
#include <QString>
#include <array>
#include <functional>
#include <optional>

namespace workshop {

// The periods of a service, in whole days; nothing where not a number.
struct PeriodosServico {
  std::optional<int> inspecao;  // PERIODO DA INSP
  std::optional<int> carga;     // validade carga
  std::optional<int> teste;     // PERIODO DO TESTE
};

// What the sheet shows when a tick starts.
struct EntradaPrazos {
  QString c3;             // service code
  QString t0;             // order number
  QString t4;             // last test: mm/yyyy or yyyy
  bool aprovado = false;  // Check2
  bool teste = false;     // ch(10)
  QDate hoje;
};

// The lookups a tick may run: the service's periods (nothing when the code
// is not registered) and the order's main-line row (nothing when there is
// none; inside, its planned exit date when it has one).
struct ConsultasPrazos {
  std::function<std::optional<PeriodosServico>(const QString& codigo)> servico;
  std::function<std::optional<std::optional<QDate>>(const QString& ordem)> ordem;
};

// The sheet's own step code and memory.
struct EstadoPrazos {
  enum Etapa { Parado = 0, Tipo = 1, Calcula = 2, Pecas = 3 };  // Pecas: parts or services being attributed
  int etapa = Parado;
  QString mes;  // the last test's "mm/" of the last computation with a month
  QString ano;  // the year of that computation
  // The service code, order and last test of the last attempt that could
  // not finish: the same again queries nothing, until the approval is
  // cleared or the sheet asks for the dates afresh.
  std::optional<std::array<QString, 3>> travado;
};

// What a tick does to the sheet.
struct PassoPrazos {
  enum Acao { Nada, Limpa, Escreve } acao = Nada;  // Limpa: t(9), t(12) and t(25) emptied
  QString t9, t25, t12;
  bool marcateste = false;  // ch(10) ticked
  bool aplica = false;      // then the checklist rule of the ticked level
};

// One tick of the sheet's 100 ms timer.
PassoPrazos tickprazos(EstadoPrazos& estado, const EntradaPrazos& e, const ConsultasPrazos& consultas);

}  // namespace workshop
