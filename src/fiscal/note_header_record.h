#pragma once
// The header row of a saved note, in NOTAS (series U notes and NF-e),
// NOTAS1 (series A notes and service invoices) or NFCE (NFC-e): the look-up
// of the note in hand's row, its cancellation in place, and the save that
// replaces it (an NF-e's, a service invoice's or an NFC-e's old row
// deleted, the new one inserted, the order's seals and, for a service
// invoice, its withdrawal order marked with the note number), all in one
// transaction. A row is one note's by number, status of its type and,
// with several companies, cnpj. Values reach SQL as parameters; nothing
// here shows or asks anything.

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>
#include <array>
#include <optional>

#include "platform/db/money.h"
#include "platform/db/row_version.h"
#include "registers/nature_record.h"

namespace common {
struct IssuingCompany;
}

namespace db {
class Connection;
class Database;
}

namespace fiscal {

// --- The header --------------------------------------------------------------------------

// A client note the note returns: its number, series, value and date.
struct NotaDevolvida {
  QString numero;
  QString serie;
  db::Money valor;
  std::optional<QDateTime> data;  // null when the box holds no date
};

// The referenced fiscal coupon of an NF-e or NFC-e.
struct CupomReferenciado {
  QString modelo;     // mod: the first two characters of the model box
  QString sequencia;  // necf
  QString contador;   // ncoo
};

// What an NF-e and an NFC-e add: import, foreign trade and the
// destination state's ICMS.
struct CabecalhoEletronico {
  int indFinal = 0;
  int indPres = 0;
  QString idEstrangeiro;
  QString indIEDest;
  QString im;
  db::Money vICMSDeson, vICMSOp;
  double pDif = 0;
  db::Money vICMSDif;
  QString NDI;
  std::optional<QDateTime> DDI;
  QString localdesembaraco, ufdesembaraco;
  std::optional<QDateTime> datadesembaraco;
  QString codigoexportador, nadi, seqadi, cfabricante;
  db::Money vdescadi;
  QString nfref, chareferencia;
  bool importacao = false;
  db::Money BCII, DII, IOFII, VII;
  QString serienfe;
  int finalidade = 0;
  int tpViaTransp = 0;
  db::Money vAFRMM_Opc;
  int tpIntermedio = 0;
  QString CNPJ_Opc, UFTerceiro_Opc;
  std::optional<CupomReferenciado> cupom;
  db::Money vBCUFDest;
  double pICMSUFDest = 0;
};

// What a service invoice adds.
struct CabecalhoServico {
  bool issretido = false;
  db::Money valorinss, valordeducoes, valorissretido;
  QString codigoobra, art;
  db::Money outrasretencoes, descontoincondicionado, descontocondicionado;
  QString nfesubstituida;
  QString motivosubst;  // at most 20 characters
  QString serienfse;
  QString Operacao;
  QString Tributacao;
  bool zerariss = false;
};

// The consumer of an NFC-e, in the columns' order: cpf, nome, ENDEREÇO,
// numeroend, bairro, cidade, codigo municipio, estado, cep, telefone,
// email, pais.
using ConsumidorNota = std::array<QString, 12>;

// One note's header as the form hands it over: every amount in Money, every
// date typed, every term and code a number.
struct CabecalhoNota {
  int tiponota = 1;  // 1 series U, 2 series A, 3 NF-e, 4 service invoice, 5 NFC-e
  QString pedido;    // CODIGO PEDIDO: the order or quote
  QDateTime emissao;
  QString vendedor;
  QString numero;  // NUMERO DA NOTA
  QString cliente;
  QString cfop, natureza;  // CPOF, NATUREZA
  // totalnota: the goods' value (VALOR TOTAL DA NOTA).
  db::Money baseicms, valoricms, basesubst, valorsubst, totalprodutos, valoriss, frete, seguro, outras, ipi, totalnota,
      totalservicos;
  // The document's total, what the customer pays (VALOR DO DOCUMENTO); a
  // note whose customer pays nothing on top of its goods' value has one
  // value for both.
  std::optional<db::Money> totaldocumento;
  QString transportadora, nometransportadora, placa, ufplaca;
  bool fretepeloemitente = false;  // FRETE POR CONTA "1", else "2"
  // Instalments 1 to 10: terms in days, amounts, cash registers, wallets
  // ("0" for none) and due dates (null for none).
  std::array<double, 10> prazos{};
  std::array<db::Money, 10> parcelas{};
  std::array<int, 10> caixas{};
  std::array<QString, 10> carteiras;
  std::array<std::optional<QDate>, 10> vencimentos;
  QDateTime datasaida;
  QString quantidade, especie, marca, numeracao, pesobruto, pesoliquido;
  std::array<NotaDevolvida, 3> devolvidas;
  QString observacoes;
  QString seupedido, nossopedido;
  bool cancelada = false;
  double descontonegociado = 0;  // m(17), a percentage
  db::Money novos;
  bool reter = false;  // the note is exempt
  bool saida = true;   // the note is outgoing
  db::Money descontopecas, descontoservicos, pis, cofins, csll, irrf;
  QString cstpis, cstipi;
  CabecalhoEletronico eletronico;  // written for 3 and 5
  ConsumidorNota consumidor;       // written for 5
  // An NFC-e's cash handed over at the counter (valor recebido); none when
  // not typed.
  std::optional<db::Money> recebido;
  CabecalhoServico servico;        // written for 4
};

// --- The checks ---------------------------------------------------------------------------

// A refusal of the header: its message and the result code the OK road
// branches on (0 the note refused, 1 its client or company).
struct RecusaCabecalho {
  QString mensagem;
  int resultado = 0;
  bool operator==(const RecusaCabecalho&) const = default;
};

// What the checks of the client read of the header as typed.
struct CabecalhoDigitado {
  int tiponota = 1;
  QString pedido;   // the order or quote: its first five characters are the client's code
  QString cliente;  // the client box
  QString cfop;
  bool importacao = false;  // an import note of a client abroad
  QString documentoimportacao, dataimportacao;
  QString ufempresa;  // the issuing company's state
};

// The note's client as its checks found it.
struct ClienteVerificado {
  std::optional<RecusaCabecalho> recusa;
  bool exterior = false;  // abroad (state EX)
  QString im;             // its municipal registration
  QString idEstrangeiro;  // abroad: its CNPJ, "Null" when it has none
};
// The client and company checks of a note other than an NFC-e, in their
// order: a quote and a registered client, the client's state, the
// company's state; abroad an import note's document and date; else the
// CFOP's first digit against the states (5 within, 6 outside, compared
// without regard to case), the client's CNPJ and state registration. An
// NFC-e's buyer is not checked. Throws db::DbError.
ClienteVerificado verificaclientedanota(const db::Connection& bnc, const CabecalhoDigitado& d);
// The refusal of a note whose client is not registered.
QString clientenaocadastrado();
// What the user is told of a note whose company (of that CNPJ, or the
// first company for a note stored without one) was deleted meanwhile.
QString empresaexcluida(const QString& cnpj);

// The referenced coupon of an NF-e or NFC-e: with a model, its ECF's
// sequence number and its COO are required.
std::optional<RecusaCabecalho> verificacupom(const QString& modelo, const QString& sequencia, const QString& contador);
// An NF-e or NFC-e needs its series.
std::optional<RecusaCabecalho> verificaserie(int tiponota, const QString& serie);

// --- The nature ---------------------------------------------------------------------------

// The nature of that code and description as its register reads it;
// nothing when NATUREZAS has no such row. Throws db::DbError.
std::optional<registers::Natureza> naturezadanota(const db::Connection& bnc, const QString& codigo, const QString& descricao);

// --- The row in hand ---------------------------------------------------------------------

struct CabecalhoGravado {
  bool cancelada = false;
  QVariant protocolo;
  QString autorizacao;
  QString numeronfse;    // the number the city gave a service invoice's NFS-e
  QString cancelamento;  // the authority's cancellation of an NF-e: its protocol and date-time
  bool emitida = false;  // a service invoice the city issued, by its table's own condition (NfseEmitida)
};
// The saved header of the note of that number and type, of the company in
// hand; nothing when there is none. With `trava`, inside the caller's
// transaction, its rows stay locked until the transaction ends, so that a
// road recording the authority's answer meanwhile came first and is read,
// or waits. Throws db::DbError.
std::optional<CabecalhoGravado> lecabecalho(const db::Connection& bnc, int tiponota, const QString& numero,
                                            const common::IssuingCompany& e, bool trava = false);

// An NF-e or service invoice that stays as it is on a new save: its
// protocol is set and its trimmed protocol and authorisation differ in
// length (the authorisation reply holds more than the protocol).
bool protegidopeloprotocolo(const CabecalhoGravado& c);

// A service invoice whose NFS-e the city issued (it holds the city's
// number): only the city cancels it, through the form's "Cancelar NFSe",
// and a new save leaves its header as it is.
bool nfseemitida(const CabecalhoGravado& c);

// Why a stored electronic note stays as it is on a new save, as the
// authority holds it: it answered it (the protocol rule), cancelled it
// (its cancellation recorded, the CANCELADA mark set or not), or, for a
// service invoice, the city issued it.
enum class NotaMantida { Nenhuma, Respondida, Cancelada, NfseEmitida };
NotaMantida notamantida(const CabecalhoGravado& c, int tiponota);
// What the user is told of a note a save left as it was.
QString mensagemnotamantida(NotaMantida m, const CabecalhoGravado& c);

// Marks the saved header cancelled, the reason in its OBSERVAÇÕES, and
// returns to stock what the note still has written off
// (devolveestoquenota), in one transaction. Throws db::DbError.
void cancelacabecalho(const db::Connection& bnc, int tiponota, const QString& numero, const QString& motivo,
                      const common::IssuingCompany& e);

// --- The save ----------------------------------------------------------------------------

struct GravacaoCabecalho {
  bool gravado = false;
  // When a note started as new finds its number taken for its type and
  // company: the number now proposed, with its leading zeros.
  QString proposta;
  // When the row loaded was changed or deleted by another station since:
  // what became of it (nothing was written; the form asks).
  std::optional<db::RowClaim> conflito;
  // Saved: the row as this save left it, the row loaded from then on.
  db::LoadedRow linha;
  // An electronic note the authority holds, as its stored row read locked
  // says (notamantida): nothing was written.
  NotaMantida mantida = NotaMantida::Nenhuma;
  CabecalhoGravado guardado;  // that row, as read
  // The client the note names, looked up again with his row taken, is no
  // longer there (another station deleted him since the checks): nothing
  // was written, and the user is told as the checks tell it.
  std::optional<RecusaCabecalho> recusa;
};
// Saves the header in one transaction, under the lock the note numbers of
// the table are handed out under. A note loaded from its stored row
// (`lido` a stored row) is written only while that row is still the one
// loaded, else nothing is written and `conflito` tells why. A new note
// (`nova`) is written only while no row of its number, type and company
// exists, else nothing is written and a fresh number is proposed
// (`digitos` wide); an NF-e, service invoice or NFC-e replaces its old
// row, whose version the new one carries on, read locked first: one the
// authority holds (answered, cancelled, or issued by the city) is left as
// it is (`mantida`), and only one it received without answering is
// replaced under the named undo of a note saved again. The client the row
// names is taken (a note not an NFC-e's): one deleted meanwhile refuses
// the save (`recusa`). The row holds columns 1 to
// 121, the electronic group (3, 5) with the coupon when there is one, the
// consumer (5), the service invoice's (4), and cnpj when the installation
// keeps several companies; the later instalments and due dates are
// written with it. Then the seals of the order (bnc6) take the number and
// a service invoice joins its withdrawal order's outgoing notes (bnc4).
// A failing statement rolls back the whole save and throws db::DbError.
GravacaoCabecalho gravacabecalho(const db::Connection& bnc, const db::Connection& bnc4, const db::Connection& bnc6,
                                 const CabecalhoNota& n, const common::IssuingCompany& e, bool nova, int digitos,
                                 const std::optional<db::LoadedRow>& lido = std::nullopt);

// An NF-e number the authority invalidated, as the header row records it.
struct InutilizacaoNota {
  QString numero;       // with its leading zeros
  QString autorizacao;  // the authority's protocol and date-time
  QString justificativa;
  QDateTime data;
};
// Records the invalidation on the NF-e's header row, in one transaction:
// a stored row takes the authorisation, transmitted, exempt and cancelled
// flags, the reason in OBSERVAÇÕES 1 and the protocol "Inutilizada"; with
// no row one is created with those, the date as emission and departure,
// incoming, and cnpj when the installation keeps several companies.
// Throws db::DbError.
void gravainutilizacao(const db::Connection& bnc, const InutilizacaoNota& i, const common::IssuingCompany& e);

// The notes an earlier version stored, when VALOR TOTAL DA NOTA held the
// goods' value and the document's total at once: each gets its document's
// total (VALOR DO DOCUMENTO: the vNFTot its document carried, else that
// one value), and an electronic note whose customer paid the IBS and CBS
// within its lines' values (its vNFTot above the goods' value, not an
// import note) its lines' and products' values as its document carried
// them (vProd: the line's value in cents plus its IBS and CBS). A note of
// before 2027 has one value for both. Part of the structure update.
void documentodasnotasanteriores(db::Database& d);

}  // namespace fiscal
