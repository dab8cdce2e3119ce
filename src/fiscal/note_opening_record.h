#pragma once
// What the note form reads and sets as it opens, activates and starts a
// new note, apart from its boxes: the company filter and the note's ISS
// rate, the small setting files of the fiscal folders, the issuing
// company's fiscal folders, the authoriser of the electronic notes and
// the municipality of service invoices, the bounds of the month, the
// working items left behind, and the next note number of a document type.
// Values reach SQL as parameters; nothing here shows or asks anything.

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>

#include "platform/db/sql_condition.h"

namespace common {
struct IssuingCompany;
struct SystemSettings;
}  // namespace common

namespace db {
class Connection;
}

namespace fiscal {

struct EstadoFiscal;

// --- The document type and the company in hand ----------------------------------------

// The header table of a document type and the status of its rows: NOTAS
// holds series U notes (1, false) and NF-e (3, true), NOTAS1 series A
// notes (2, false) and service invoices (4, true), NFCE the NFC-e (5).
struct TabelaNota {
  QString tabela;
  bool status = false;
};
TabelaNota tabeladanota(int tiponota);

// The filter the fiscal statements append: the company in hand's CNPJ while
// the installation keeps more than one company, else none.
db::SqlCondition filtroempresa(const common::IssuingCompany& e);
// The condition of one saved note's header row: its number, the status of
// its type and, with several companies, the company in hand.
db::SqlCondition identidadedanota(int tiponota, const QString& numero, const common::IssuingCompany& e);
// Whether the saved note of that number and type, of the company in hand,
// is held by the authority by its header table's own final rule (an NF-e
// or NFC-e authorised, denied, cancelled or with its batch received; a
// service invoice whose NFS-e was issued, by the city or the national
// issuer): its lines are final as it is, and its working copy on this
// station is its lines as issued. False for an empty number and for a
// type whose table keeps nothing final. Throws db::DbError.
bool notacomautoridade(const db::Connection& bnc, int tiponota, const QString& numero, const common::IssuingCompany& e);

// The ISS rate a note starts with (m(8)): the company in hand's with
// several companies, else the settings row's (configuracao(2)).
double aliquotaissdanota(const common::IssuingCompany& e, const common::SystemSettings& s);

// --- Setting files ------------------------------------------------------------------

// The environment in the certificate folder's "ambiente.TXT", its number
// taken to the nearest whole (a half to even): 1 production, and 2 for
// anything else, a missing file, a corrupt one or another number included,
// so that no broken file locks the form in production.
int leambiente(const QString& pastacertificado);

// The series last saved for the document type, in the data folder's
// "serienfe.TXT" (NF-e, 3) or "serienfse.TXT" (service invoice, 4), its
// number taken to the nearest whole (a half to even); nothing for the
// other types and when the file does not exist. A file that holds no
// number reads 0.
std::optional<int> leserie(const QString& pastadados, int tiponota);
// The series of number invalidations after the opening: the file's series
// when there is one, else `atual`; below 1 it becomes 1.
int serieinutilizacao(const std::optional<int>& lida, int atual);

// Daylight-saving time is in force: the data folder's "verao.dap" holds a
// number other than 0. A missing file, or one that holds no number, says
// no.
bool lehorarioverao(const QString& pastadados);
// Keeps the choice in "verao.dap" as 1 or 0 on one line; false when the
// file cannot be written (the old one stays whole).
bool gravahorarioverao(const QString& pastadados, bool verao);

// The name of the signing certificate chosen, kept as the value of the
// certificate folder's "certificado.txt"; nothing when there is none. A
// value that is no file name of the folder (a path separator, a control
// character) is no name: `nome` empty, `recusa` telling the user why.
struct CertificadoGuardado {
  QString nome;
  QString recusa;
};
std::optional<CertificadoGuardado> lecertificado(const QString& pastacertificado);

// --- Fiscal folders -------------------------------------------------------------------

// The company folder's name: the CNPJ without its punctuation, letters in
// capitals ("12.abc.345/01de-35" is "12ABC34501DE35"); empty when what is
// left is empty or holds anything but ASCII letters and digits.
QString pastadaempresa(const QString& cnpj);

enum class SituacaoPastas {
  Criadas,    // the folders exist and their values are set
  Impressas,  // a printed note (types 1, 2): no folders, the values kept
  Recusadas,  // the CNPJ names no folder inside the data folder: nothing made or set
};
// The fiscal folders of the document type under the data folder: the
// company folder, then the files, certificate and invalidation folders
// (NF-e "nfe", "nfe/certificado", "nfe/inutiliza"; NFC-e "nfce", the NF-e
// certificate folder, "nfce/inutiliza"; service invoices "nfse",
// "nfse/certificado", "nfse/inutiliza"), created in that order (a folder
// that cannot be made is not told) and set into pastanfe (3, 5) or
// pastanfse (4), pastacertificado and pastainutiliza.
SituacaoPastas criapastasfiscais(EstadoFiscal& estado, const QString& pastadados, const QString& cnpj, int tiponota);

// The request and reply folders of service invoices under the outside
// transmitter's folder: its company folder, then "NFSE/Envio" and
// "NFSE/retorno" (not created). Nothing is set while `pastauninfe` is
// empty, or when the CNPJ names no folder inside it; false then.
bool pastastransmissor(EstadoFiscal& estado, const QString& pastauninfe, const QString& cnpj);

// --- Authoriser and municipality -------------------------------------------------------

// The authoriser of the NF-e and NFC-e of a state, the state taken in
// capitals: "SVAN" for MA, PA and PI, "SP3", "PR3", "BA3" for SP, PR and
// BA, "SVRS" for AC, AL, AP, DF, ES, PB, RJ, RN, RO, RR, SC, TO and SE, the
// state itself for any other (RS, PE, MT, MS, MG, GO, AM, CE...).
QString autorizador(const QString& estado);
// The same for the company of that CNPJ; "SVRS" when EMPRESA holds no row
// of it. Throws db::DbError.
QString autorizadordaempresa(const db::Connection& bnc, const QString& cnpj, const QString& estado);

// What the web-service box shows for a service invoice whose company's
// city has no row in webservices.
inline const QString CidadeSemNfse = QStringLiteral("Impossível Emitir Nota Serviços Nesta Cidade");
// The municipality of the company's city for service invoices, as the
// web-service box shows it: "municipio - CIDADE" of the first webservices
// row of the state whose city is the company's (both in capitals);
// nothing when there is none. Throws db::DbError.
std::optional<QString> municipionfse(const db::Connection& bnc, const QString& estado, const QString& cidade);

// --- Service kinds ----------------------------------------------------------------------

// The captions of the seven service-kind boxes from the names of TIPOS DE
// SERVICOS' row: "&1-" to "&7-", then the name's first character as stored
// and the rest in lower case; a kind without a name by its abbreviation, and
// one with neither an empty caption. Nothing without a row. Throws
// db::DbError.
std::optional<QStringList> legendastiposervico(const db::Connection& bnc);

// --- The month --------------------------------------------------------------------------

// The first and the last day of the month of `hoje` into iniciomes and
// fimmes.
void limitesdomes(EstadoFiscal& estado, const QDate& hoje);

// --- Working items ------------------------------------------------------------------------

// A note's working items (MOVIMENTO VENDAS NOTAS) are the station's that
// composes them: each row carries the writer of its station's connections
// (the user and the station) and the running copy of the program (its
// process and connection set) in `estacao`, and every statement on the rows
// of a note keeps to the copy's own, so two stations, or two copies one
// user started on one machine, composing notes under one proposed number
// never see, copy, move or delete each other's lines. The condition on that column (`prefixo` qualifies it), and the
// station's value for a new row.
db::SqlCondition daestacao(const db::Connection& bnc1, const QString& prefixo = {});
QString estacaodositens(const db::Connection& bnc1);

// Deletes this station's working items of the note of that number and
// document type that the filter (the company in hand's) keeps, when a new
// note starts: other companies', other types' and other stations' rows
// stay. Throws db::DbError.
void apagaitensdanota(const db::Connection& bnc1, const QString& numero, int tiponota, const db::SqlCondition& filtro);
// Deletes this station's working items of every type and company left
// without a note number (empty or null), when the note form opens. Throws
// db::DbError.
void apagaitenssemnumero(const db::Connection& bnc1);
// Moves this station's working items of a new note to the number its save
// was given in place of the one another station took. Throws db::DbError.
void renumeraitensdanota(const db::Connection& bnc1, const QString& de, const QString& para, int tiponota,
                         const db::SqlCondition& filtro);

// --- The next number ------------------------------------------------------------------------

struct ProximaNota {
  QString numero;        // for t(11), with its leading zeros
  QDate dataultimanota;  // the emission date of the newest note; today when there is none
};
// The number proposed for the next note of the document type: the highest
// number of the type's notes that the filter keeps (NOTAS series U and
// NF-e, NOTAS1 series A and service invoices, NFCE NFC-e, told apart by
// status) plus 1, counted by the house's numbering (db::next_number: codes
// of digits alone, by value), "1" when there is none. When the newest
// note has no number and the user typed one (`digitado`, the text of
// t(11)), the typed text's leading number is kept instead, unless it reads
// 0. The number gets leading zeros up to `digitos` (configuracao at
// indicedigitos); 0 leaves it plain and a longer number keeps all its
// digits. Runs in a transaction of its own (a savepoint inside the
// caller's). Throws db::DbError.
ProximaNota proximanota(const db::Connection& bnc, int tiponota, const db::SqlCondition& filtro, int digitos, const QDate& hoje,
                        const std::optional<QString>& digitado = std::nullopt);

}  // namespace fiscal
