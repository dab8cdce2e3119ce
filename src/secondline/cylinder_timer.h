#pragma once
// The cylinder timers of the second-line identification forms: the step
// code by which a form's handlers ask its timer for work, the texts the
// timer remembers between ticks, and the rules that derive the next
// inspection or recharge and the next hydrostatic test of a cylinder; the
// check of the last test as it is left and the order the tick reads. One
// instance belongs to one form: a step set on another form is not seen here.

#include <QDate>
#include <QString>
#include <functional>
#include <optional>

class QCheckBox;
class QLineEdit;

namespace db {
class DataControl;
class RecordSet;
}  // namespace db

namespace secondline {

// What the tick reads of the form.
struct CamposPrazo {
  QString t4;              // "Ult Teste": MM/YYYY or YYYY
  QString t6;              // "Tipo", the agent type
  QString t9;              // "Prox I/Rec"
  QString t12;             // "Prox Tst"
  bool reprovado = false;  // "R&epr" selected
  bool roscas = false;     // "&3-V. Roscas"
  bool nivel3 = false;     // "Nivel - 3", the test flag
};

// What the tick changes on the form, applied in this order: the two boxes,
// then the test flag ticked (its click rule runs as for a user's click).
struct EfeitoPrazo {
  std::optional<QString> t9;
  std::optional<QString> t12;
  bool marcanivel3 = false;
  // The request is cleared after the flag was ticked (so the click's own
  // request is dropped); otherwise it was cleared before, or stays.
  bool limpadepois = false;
  bool limpam0m5 = false;  // empty M(0) and M(5)
};

// The boxes of the form that a tick writes.
struct CaixasPrazo {
  QLineEdit* t9 = nullptr;   // "Prox I/Rec"
  QLineEdit* t12 = nullptr;  // "Prox Tst"
  QLineEdit* m0 = nullptr;   // the working pressure
  QLineEdit* m5 = nullptr;   // the test pressure
  QCheckBox* nivel3 = nullptr;
};

// The order of the cylinder: whether the second-line order exists, and its
// exit date when it holds one.
struct OrdemPrazo {
  bool achou = false;
  std::optional<QDate> saida;
};

// "Ult Teste" as it is left: it must be given, and read as a month and year
// or as a year of four characters. An empty box takes the focus back; a
// month form that is no date says "Data Inválida!", is emptied and takes
// the focus back; a year that is none says so and stays. True when the
// dates may be derived from it.
bool confereultimoteste(QLineEdit* caixa);

// A data control's current ORDEM row, when it has one.
bool temordem(const db::RecordSet& rs);
// The second-line order of that number as the timers read it: into the
// form's order data control, which stays on it. A failed read is an order
// that is not there (the tick has no message).
OrdemPrazo leordemprazo(db::DataControl& dt0, const QString& numero);

class PrazosCilindro {
 public:
  // Nothing to do; the agent type changed; derive the dates; parts were
  // replaced (nothing for the timer).
  enum Etapa { Parado = 0, Tipo = 1, Datas = 2, Pecas = 3 };

  static constexpr int DiasInspecao = 365;
  static constexpr int DiasTeste = 1827;

  int etapa = Parado;
  // Remembered between ticks: the day prefix, the month prefix of the last
  // month form ("03/") and the year it was taken in.
  QString prefixodia;
  QString prefixomes;
  QString anoreferencia;

  // One tick: the work of the pending request, if any. The order is read
  // only when the request needs it.
  EfeitoPrazo passo(const CamposPrazo& c, const std::function<OrdemPrazo()>& leordem, QDate hoje);
  // One tick on the form: passo, and what it gives written into the boxes
  // (a box only when its text changes, the test flag ticked as a click
  // would), then the request cleared where the effect says so.
  void passo(const CamposPrazo& c, const CaixasPrazo& caixas, const std::function<OrdemPrazo()>& leordem, QDate hoje);

  // Whose rule the provisional next test follows: the identification of an
  // order's cylinders, or the batch entry, where a year counts from the
  // order's exit date and a month form needs an order in hand.
  enum class Regra { Identificacao, Lote };

  // The provisional next test shown when the last test is left, until the
  // next tick derives it: nullopt leaves "Prox Tst" as it is.
  static std::optional<QString> testeprovisorio(const QString& t4, bool nivel3, const QString& t12, bool ordemcarregada,
                                                std::optional<QDate> saida, QDate hoje,
                                                Regra regra = Regra::Identificacao);

 private:
  EfeitoPrazo datas(const CamposPrazo& c, const std::function<OrdemPrazo()>& leordem, QDate hoje);
  EfeitoPrazo tabelaA(const CamposPrazo& c, std::optional<QDate> saida, QDate hoje);
  EfeitoPrazo tabelaB(const CamposPrazo& c, std::optional<QDate> saida, QDate hoje);
  EfeitoPrazo tabelaC(const CamposPrazo& c, QDate hoje);
};

// The month/year of manufacture or of the last test as typed, expanded: two
// digits a year (70 to 99 in the 1900s), three a padded MMYY, four AABB a
// month and year unless AA is above 12 (then a year), five or six a month
// and four-digit year; a text with "/", of one character or of seven or more
// stays as typed.
QString expandemesano(const QString& texto);

}  // namespace secondline
