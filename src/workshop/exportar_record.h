#pragma once
// The transport file for the inspection portal: the orders a station
// lists (mestre2's ordens exporta, one list per station), the checks an
// order passes before it is listed, and the file itself, an SQLite
// database transpor.mdb with the tables ORDEM DE SERVICO, TESTE DE
// MANGUEIRA, PECAS TESTE DE MANGUEIRA and PECAS, built under a temporary
// name and copied to the transport folder.

#include <QString>
#include <QStringList>
#include <vector>

namespace db {
class Connection;
}

namespace workshop {

// This station's name in the list (the machine's name unless set).
QString estacaoexporta();
void setEstacaoexporta(const QString& nome);

// The station's list emptied (opening the form); other stations' stay.
void limpalistaexporta(const db::Connection& bnc3, const QString& estacao);
// The grid's query of the station's list (one parameter, the station).
QString consultalistaexporta();
// The station's listed order numbers, in the list's order.
QStringList ordenslistadas(const db::Connection& bnc3, const QString& estacao);

struct AdicaoExporta {
  enum Estado { Vazio, Digitos, SemUnidades, SemPatrimonio, PatrimonioDuplicado, JaLancada, Adicionada };
  Estado estado = Vazio;
  qint64 sempatrimonio = 0;  // SemPatrimonio: units without an asset number
  QString duplicados;        // PatrimonioDuplicado: "serial," per repeated asset number
  qint64 unidades = 0;
  qint64 mangueiras = 0;
};
// Checks the typed order and, when it passes, lists it for the station
// with its client's code and name.
AdicaoExporta adicionaordemexporta(const db::Connection& bnc3, const db::Connection& bnc4, const db::Connection& bnc5,
                                   const db::Connection& bnc, const QString& estacao, const QString& ordem);
// "Serão Copiados...: 12 Extintores e 3 : Mangueiras".
QString textocopiados(qint64 unidades, qint64 mangueiras);

struct OpcoesTransporte {
  bool ordens = true;     // ch(0) "Ordem de Serviço"
  bool pecas = false;     // ch(1) "Peças"
  bool endereco = false;  // ch(2) "Colocar o Endereço na localização"
};
struct ContagemTransporte {
  qint64 unidades = 0, mangueiras = 0, pecasmangueira = 0, pecas = 0;
};

// The columns of a target table, each named after a column of its source.
struct TabelaTransporte {
  QString nome;
  QString catalogo;  // the source table's catalog
  QString origem;    // the source table
  QString chave;     // the source column holding the order number
  QStringList colunas;
};
std::vector<TabelaTransporte> tabelastransporte();

// Builds the transport file `arquivo` from the orders of the list: written
// under a temporary name beside it and put in its place only when complete,
// so a failure (thrown as std::runtime_error or DbError) leaves the earlier
// file as it was and no half-built one.
ContagemTransporte criatransporte(const db::Connection& bnc4, const db::Connection& bnc5, const db::Connection& bnc,
                                  const QStringList& ordens, const OpcoesTransporte& opcoes, const QString& arquivo);

enum class CopiaTransporte { Copiado, SemArquivo, SemPasta, PastaInvalida, DiscoCheio, Falhou };
// Copies `arquivo` to `pasta`/TRANSPOR.mdb (through a temporary name,
// verified byte for byte before it replaces a file there) and removes
// `arquivo` only after that. `erro` gets the system's reason of a failure.
CopiaTransporte copiatransporte(const QString& arquivo, const QString& pasta, QString* erro = nullptr);

}  // namespace workshop
