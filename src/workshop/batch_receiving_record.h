#pragma once
// The receiving check of a supplier's purchase note: the header
// (INSPECOES1) and one row per component type checked (CONTROLE1), both
// found by the note number and the supplier code; the component list and
// its default test pressures, the sampling verdict, the supplier and the
// purchase note read for the header, and the print's selection formulas.

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

#include "platform/db/row_version.h"

namespace db {
class Connection;
class DataControl;
}  // namespace db

namespace workshop {

// The twelve entries of the component list, the empty one first.
const QStringList& componentesrecebimento();
// The ten entries of the test pressure list, the empty one first; its
// places 1 to 7 hold the default pressures of the components at the same
// places of the component list.
const QStringList& pressoesensaio();

// The sampling verdict: approved when fewer than 10 % of the sample
// failed. A sample of 0 (or less) approves nothing.
bool aprovadonaamostra(double amostra, double aprovados);

struct FornecedorRecebimento {
  QString nome, endereco;  // FORNECEDOR and ENDERECO, empty for a null
};
std::optional<FornecedorRecebimento> lefornecedorrecebimento(const db::Connection& bnc, const QString& codigo);

struct NotaRecebida {
  QString lote;  // NUMERO DO LOTE, empty for a null
  std::optional<QDate> emissao, recebimento;
};
// The purchase note (COMPRAS) of that number from that supplier.
std::optional<NotaRecebida> lenotarecebida(const db::Connection& bnc, const QString& nota, const QString& fornecedor);

struct InspecaoRecebimento {
  QString notafiscal;
  std::optional<QDate> dataemissao, dataentrada;
  QString responsavel, codigofornecedor, nomefornecedor, endereco, lote;
  double quantidade = 0;
  std::optional<QDate> datainspecao;
  qint64 id = 0;
  qint64 numeroinspecao = 0;

  bool operator==(const InspecaoRecebimento&) const = default;
};

// The saved header of the note and supplier; `lido`, when given, takes
// the row as read (platform/db/row_version.h).
std::optional<InspecaoRecebimento> leinspecao(const db::Connection& bnc6, const QString& nota, const QString& fornecedor,
                                              db::LoadedRow* lido = nullptr);

struct GravacaoInspecao {
  bool gravado = false;
  QString mensagem;  // the refusal
  // The header the form loaded changed where its user changed it, or was
  // deleted, or one was stored meanwhile for a note the form found without
  // one: nothing was written (common::resolveconflito).
  std::optional<db::RowClaim> conflito{};
  db::LoadedRow linha{};  // a header written: the row as the form holds it from then on
};

// Saves the header: refused without a batch, a note number or a supplier
// (in that order), and by the rights; a new row takes number 1,
// a stored one is rewritten and takes its own ID. Stations take turns on
// the note and supplier, so they keep one header. The header the form
// loaded, or found missing (`lido`), takes only the columns its user
// changed since.
GravacaoInspecao gravainspecao(const db::Connection& bnc6, const InspecaoRecebimento& i, bool podegravar, bool podealterar,
                               const std::optional<db::LoadedRow>& lido = std::nullopt);

struct ComponenteInspecionado {
  QString notafiscal, equipamento, pressaoensaio, pressaoresistencia;
  double inspecaodimensional = 0;
  bool inspecaovisual = false, resultado = false;
  QString certificado, responsavel;
  double tamanhoamostra = 0, quantidadeaprovada = 0;
  bool aprovado = false;
  QString fornecedor;
};

// Saves the component row of the note, supplier and component: the row
// stored first is rewritten (alter right), or one is added (save right).
GravacaoInspecao gravacomponente(const db::Connection& bnc6, const ComponenteInspecionado& c, bool podegravar, bool podealterar);

// Points the list at the component rows of the note and supplier.
void listacomponentesinspecao(db::DataControl& data2, const QString& nota, const QString& fornecedor);
// Points the list at the saved header of the note and supplier.
void listainspecao(db::DataControl& data3, const QString& nota, const QString& fornecedor);

// Deletes the header of the note and supplier and its component rows, all
// or nothing; tells whether a header went.
bool excluiinspecao(const db::Connection& bnc6, const QString& nota, const QString& fornecedor);

// The selection formulas of the print: the check of one note by its
// receipt date, and the receipts of a period from midnight of the first
// day to 23:59:00 of the last.
QString formulainspecao(const QString& nota, const QDate& recebimento);
QString formulaperiodoinspecao(const QDate& inicio, const QDate& fim);

}  // namespace workshop
