#pragma once
// The Sintegra file of a period: the fixed-width magnetic file of the ICMS
// operations the state tax authorities receive. One run writes record 10
// and 11 of the company in hand, one record 50 per sales note of NOTAS
// (and of NOTAS1 with "Incluir NFSe"), with "Incluir Compras" the purchase
// records 50, 51 and 53 of COMPRAS (also in a period of purchases alone),
// and record 90 with the count of every record type. Before writing it
// lists the notes whose party's CNPJ needs checking.
//
// Every line is 126 characters, in Windows-1252, ended by CR LF. The period
// runs from 00:00 of its first day to before 00:00 of the day after its
// last. Amounts go to cents and rates to hundredths of a percent, a tie to
// the even neighbour; the layout has no sign, so a note with a negative
// amount is refused. The company's own notes are issued by "P", the
// suppliers' by "T". The code here asks nobody: the run returns how it
// ended and the message the screen shows.

#include <QDate>
#include <QFile>
#include <QString>
#include <QStringList>
#include <map>
#include <optional>

#include "platform/db/money.h"
#include "platform/db/sql_condition.h"
#include "registers/supplier_record.h"

namespace db {
class Connection;
class RecordSet;
}  // namespace db

namespace fiscal {

// --- What the screen chooses ------------------------------------------------------------

struct OpcoesSintegra {
  QDate inicio;                 // t(0)
  QDate fim;                    // t(1)
  QString arquivo;              // the file name, without folder
  int finalidade = 1;           // Combo1: position of the chosen entry from 1, 0 for a typed text
  QString modelo;               // Combo2: its text; the records take the first two characters
  QString serie;                // serie: the series of the sales records
  QString convenio;             // Combo3: its text; record 10 takes the first character
  int natureza = 3;             // op1: 1, 2 or 3
  bool incluirnfse = false;     // NOTASSE "Incluir NFSe"
  bool incluircompras = false;  // Check1 "Incluir Compras"
};

// "RECE" + the month as two digits + the last two digits of the year + ".TXT".
QString nomepadraosintegra(const QDate& data);
// A name made only of letters, digits, ".", "_" and "-", and not of dots alone.
bool nomesintegravalido(const QString& nome);
// The folder of the Sintegra files: sintegra/ in the data folder.
QString pastasintegra(const QString& pastadados);

// --- The records ----------------------------------------------------------------------

// The company's columns the records 10, 11 and 90 take (a null column empty).
struct EmpresaSintegra {
  QString nome, cgc, inscricao, cidade, estado, fax;
  QString endereco, numero, bairro, cep, contato, telefone;
};
// The EMPRESA row current in rs.
EmpresaSintegra empresasintegra(const db::RecordSet& rs);
// The first row of the company of that CNPJ; the default company for an
// empty CNPJ; nothing when there is none. Throws db::DbError.
std::optional<EmpresaSintegra> leempresasintegra(const db::Connection& bnc, const QString& cnpj);

// The records written of each type.
struct ContagemSintegra {
  qint32 r50 = 0, r51 = 0, r53 = 0, r54 = 0;
};

// A record 50: the note's party, the note and its amounts.
struct Dados50 {
  QString cgc;        // as stored
  QString inscricao;  // the field's text (already "ISENTO" where the party has none)
  QDate data;
  QString estado;
  QString modelo;  // at least its first two characters
  QString serie;
  QString numero;  // NUMERO DA NOTA as stored
  QString cfop;    // as stored
  QChar emitente = u'P';  // "P" the company's own note, "T" a third party's
  db::Money total, base, icms, isentas, outras;
  QString aliquota;  // four digits
  bool cancelada = false;
};
// Record 51: IPI of a purchase note.
struct Dados51 {
  QString cgc, inscricao;
  QDate data;
  QString estado, serie, numero, cfop;
  db::Money total, ipi;
  bool cancelada = false;
};
// Record 53: ICMS withheld by tax substitution.
struct Dados53 {
  QString cgc, inscricao;
  QDate data;
  QString estado, modelo, serie, numero, cfop;
  QChar emitente = u'P';
  db::Money base, retido, despesas;
  bool cancelada = false;
};

// The records as lines of 126 characters (no line end). A field that
// cannot be written in its width throws platform::NumberedError; a note
// number that is no number of at most six digits, or a negative amount,
// throws RecusaSintegra.
QString registro10(const EmpresaSintegra& e, const OpcoesSintegra& o);
QString registro11(const EmpresaSintegra& e);
QString registro50(const Dados50& d);
QString registro51(const Dados51& d);
QString registro53(const Dados53& d);
QString registro90(const EmpresaSintegra& e, const ContagemSintegra& c);

// The amount in cents, thirteen digits; a negative one throws
// platform::NumberedError.
QString valorsintegra(db::Money valor);
// A rate in percent as four digits of hundredths (7 is "0700").
QString aliquotasintegra(double percentual);
// VALOR ICMS × 100 / BASE in hundredths: "0000" when the base is not above zero.
QString aliquotadacompra(db::Money icms, db::Money base);

// A note whose data keeps the file from being written: the message names
// the party or the note.
struct RecusaSintegra {
  QString mensagem;
};
// A failure that ended a purchase writer, told with the writer's name; the
// file is closed by then.
struct ErroSintegra {
  QString mensagem;
};

// --- The file --------------------------------------------------------------------------

// The open Sintegra file the run lends its writers: every line checked for
// its 126 characters, written in Windows-1252 with CR LF, and counted by
// its record type.
class ArquivoSintegra {
 public:
  // Creates or replaces the file. Throws platform::NumberedError when it
  // cannot.
  void abre(const QString& caminho);
  // Throws platform::NumberedError for a line of another width, a file
  // that is closed or a write that fails.
  void grava(const QString& linha);
  // Throws platform::NumberedError when what was written cannot be kept.
  void fecha();
  bool aberto() const { return arquivo_.isOpen(); }
  ContagemSintegra contagem;

 private:
  QFile arquivo_;
};

// --- The run ---------------------------------------------------------------------------

enum class FimSintegra {
  Pronto,    // the whole file, record 90 included
  SemNotas,  // no note of the period to write: records 10 and 11 only
  Recusada,  // a note's data refused: no record 90
  Erro,      // a failure: no record 90
};

struct ResultadoSintegra {
  FimSintegra fim = FimSintegra::Erro;
  // What the screen tells: the refusal's or error's text, or the end's.
  QString mensagem;
  QString caminho;  // the file's path, once it was opened
};

// One run of "Gerar Arquivo" over the connection of mestre1, into the
// folder pasta, for the company of that CNPJ (empty: the default company),
// its sales notes within the company filter. The purchase notes carry no
// company and are all read.
class GeracaoSintegra {
 public:
  GeracaoSintegra(const db::Connection& bnc, OpcoesSintegra opcoes, QString pasta, QString cnpjempresa, db::SqlCondition filtro);

  ResultadoSintegra executa();

  // The purchase writers: each appends its records to the open file and
  // counts them. A purchase note's data refused throws RecusaSintegra; a
  // failure closes the file and throws ErroSintegra.
  void comprasger();
  void comprasger51();
  void comprasger53();

  // The parties whose CNPJ needs checking, one entry per note.
  QStringList lista1;
  // The series of the sales records; the purchase writers leave in it the
  // series of the last purchase note written.
  QString serie;
  ArquivoSintegra arquivo;

 private:
  void listacnpjs();
  void listacompras();
  // Whether a purchase writer has a note of the period.
  bool temcompras();
  // Records 50 of the sales notes of NOTAS or NOTAS1.
  void gravavendas(const QString& tabela);
  // Runs one purchase writer's steps, turning its failures into ErroSintegra.
  template <class F>
  void compras(const QString& nome, F corpo);
  // The supplier of that code, read once in a run.
  const std::optional<registers::Fornecedor>& fornecedor(const QString& codigo);

  const db::Connection& bnc_;
  OpcoesSintegra opcoes_;
  QString pasta_;
  QString cnpjempresa_;
  db::SqlCondition filtro_;
  int passo_ = 0;
  std::map<QString, std::optional<registers::Fornecedor>> fornecedores_;
};

}  // namespace fiscal
