#pragma once
// The cylinders of a second-line order as its identification forms list,
// look up, count and save them: NOVA HIDRO rows of the order, and the
// order's own ORDEM row (producao p1 true).

#include <QDate>
#include <QString>
#include <array>
#include <optional>

#include "platform/db/record_set.h"
#include "platform/db/row_version.h"

namespace db {
class Connection;
}  // namespace db

namespace secondline {

// The lock, held to the end of its transaction, under which second-line
// orders are numbered and their order rows made.
inline constexpr const char* kTravaLoteP1 = "ORDEM P1";

db::RecordSet cilindrosdaordem(const db::Connection& bnc4, const QString& ordem);

// A typed order number of digits alone, padded with zeros to twelve
// digits ("123" is "000000000123"); any other text stays as typed.
QString numeroordemp1(const QString& texto);

// The order's own values as the form shows and saves them.
struct OrdemP1 {
  QString numero;              // NUMERO RETIRADA
  QString dataentrada;         // DATA ENTRADA, day/month/year
  QString datasaida;           // DATA SAIDA, day/month/year ("Data Finalização")
  QString seloinicial;         // SELO INICIAL
  QString selofinal;           // SELO FINAL
  QString lote;                // LOTE, the first valve batch
  QString ridopo;              // RI DO PO, the powder inspection report
  QString lote1;               // LOTE1, the second valve batch
  std::optional<QDate> saida;  // DATA SAIDA as read
};

// A statement and its values, for a data control's record source.
struct Consulta {
  QString sql;
  db::Params params;
};

// The second-line order of that number (ORDEM, producao p1 true).
Consulta consultaordemp1(const QString& numero);
// The order's values from the current row of an ORDEM record set.
OrdemP1 leordem(const db::RecordSet& rs);
std::optional<OrdemP1> leordemp1(const db::Connection& bnc4, const QString& numero);

// The order's cylinders of the second line (PRODUCAO true), in the order
// they were saved.
Consulta consultacilindrosp1(const QString& numero);

// The order's counts: its cylinders (any line, a service code given) and
// the condemned ones among them (APROVADO false).
struct Contagem {
  int total = 0;
  int condenados = 0;
};
Contagem contaordem(const db::Connection& bnc4, const QString& numero);
// "0000": four digits at least, never cut.
QString textocontagem(int n);

// The thirteen service flags, NOVA HIDRO positions 23 to 35, then the rest
// of a cylinder's values as the form's boxes hold them.
struct CilindroP1 {
  QString ordem;                    // 0  ORDEM RETIRADA
  QString servico;                  // 1  CODIGO EXTINTOR
  QString numero;                   // 2  NUMERO NO CLIENTE
  QString fabricacao;               // 4  MES/ANO FABRICACAO
  QString ultimoteste;              // 5  MES/ANO ULTIMO TESTE
  QString fabricante;               // 6  MARCA/FABRICANTE
  QString tipo;                     // 7  TIPO
  QString capacidade;               // 8  CAPACIDADE NORMAL
  QString pressaotrabalho;          // 9  PRESSAO TRABALHO, M(0)
  QString pressaoteste;             // 14 PRESSAO TESTE, M(5)
  QString testadoa;                 // 15 TESTADO A PRESS DE, M(6)
  QString expansaototal;            // 16 VOLUMETRICA INSTANTANEA, M(7)
  QString expansaopermanente;       // 17 VOLUMETRICA PERMANENTE, M(8)
  QString deformacao;               // 18 PERC DE DEFORMACAO, M(9)
  QString selo;                     // 19 NUMERO DO SELO
  QString proximainsp;              // 20 PROXIMA INSP/REC
  QString proximoteste;             // 21 PROXIMO TESTE
  std::array<bool, 13> servicos{};  // 23..35: ch(0) to ch(12)
  bool aprovado = false;            // 36 APROVADO
  bool trocaagente = false;         // TROCA DE AGENTE, ch(13)
  QString ultimavistoriadora;       // ULTIMA VISTORIADORA
  QString ultimarecarga;            // ULTIMA RECARGA
  // The hydrostatic verdict on the deformation: true adds the remark
  // workshop::kMarcaDeformacao to OBSERVACAO once, false withdraws its first
  // occurrence, unset leaves OBSERVACAO as it is.
  std::optional<bool> reprovadodeformacao;
};


// A NOVA HIDRO row read into the cylinder's values (Null reads empty or false).
CilindroP1 lecilindro(const db::RecordSet& rs);

// The look-up on the cylinder number: the order's rows of that cylinder
// (any line), of the service too when one is given.
Consulta consultacilindro(const QString& ordem, const QString& numero, const QString& servico);

// MARCAR of the service ("Marcar Para Não Inspecionar"); nullopt when the
// service is not registered. Null reads false.
std::optional<bool> naoinspecionar(const db::Connection& bnc, const QString& codigo);

// The rows a save of the cylinder updates: same order, service and number,
// narrowed by the manufacturer and the manufacture date where filled.
Consulta consultasalvo(const CilindroP1& c);

// The checks of a cylinder's save, in their order: the right to save, the
// type and capacity, a maintenance level (servicos 8 to 10), the cylinder
// number. The first that fails gives its message and the box that then
// takes the focus; nothing when the cylinder may be saved.
struct RecusaCilindro {
  enum Foco { Nenhum, Servico, Nivel1, Cilindro };
  QString mensagem;
  Foco foco = Nenhum;
};
std::optional<RecusaCilindro> recusacilindro(bool podegravar, const CilindroP1& c);

// Inside a transaction: takes the lock of the second-line orders and puts
// the order row of that number up for editing, a new one (NUMERO RETIRADA,
// DATA EMISSAO hoje) when there is none, with producao p1 set; the caller
// sets its columns and writes it.
db::RecordSet editaordemp1(const db::Connection& bnc4, const QString& numero, QDate hoje);

// A day/month/year box for a date column: empty is Null; a text that is no
// date is refused as the column would refuse it (a conversion failure).
QVariant datacoluna(const QString& t, const char* coluna);
// A box for a number column, read as pt_BR; refused like a date.
QVariant numerocoluna(const QString& t, const char* coluna);

// Writes into the row in edit the columns that every save of a
// second-line cylinder writes from the boxes: order, service, number,
// manufacture, last test, manufacturer, type, capacity, the working and
// test pressures, seal, next inspection and test, the last inspecting
// company, the client number (the order's first five characters), JA
// EXISTE false and PRODUCAO true.
void gravacolunascilindro(db::RecordSet& r, const CilindroP1& c);
// Those columns with their values.
db::ColumnValues colunascilindro(const CilindroP1& c);

// Inside a save's transaction, of a row a form loaded (or opened as new):
// the claim on the columns the save would write; free with every column
// for a row the form did not load, in the key's turn among stations.
db::RowClaim reclamalinha(const db::Connection& conn, const QString& tabela, const db::SqlCondition& linha,
                          const std::optional<db::LoadedRow>& lido, const db::ColumnValues& tela);

// The rows the form loaded: the order's and the cylinder's (a key the form
// never read, LoadedRow::unreadKey, when it loaded no cylinder; none: no
// check, written whole).
struct CilindroLido {
  std::optional<db::LoadedRow> ordem, cilindro;
};
struct GravacaoCilindro {
  // The order's or the cylinder's row changed where the user changed it,
  // or was deleted, since it was loaded: nothing was written.
  std::optional<db::RowClaim> conflito;
  bool docilindro = false;  // the conflict is the cylinder's (else the order's)
  db::LoadedRow ordem, cilindro;  // saved: the rows as the form holds them from then on
};

// Saves the order's values (making its second-line row, dated hoje, when it
// has none) and the cylinder (the first row of consultasalvo, or a new one),
// in one transaction: a failure leaves neither written and throws DbError.
// A number that its column cannot take (capacity, deformation) is a
// conversion failure. A row the form loaded takes only the columns its user
// changed since, and nothing is written while another writer changed one
// of those or deleted the row. The cylinder loaded is the row written while
// the boxes that name it (order, service, number, manufacturer, month of
// manufacture) hold what was loaded, whatever another road changed of them
// meanwhile; a row that consultasalvo finds and the form did not load is
// not written (an Unread claim, its row as stored).
GravacaoCilindro gravacilindro(const db::Connection& bnc4, const OrdemP1& ordem, const CilindroP1& c, QDate hoje,
                               const CilindroLido& lido = {});

// Deletes every NOVA HIDRO row of the order with that client number; a
// failure throws DbError.
void excluicilindrop1(const db::Connection& bnc4, const QString& ordem, const QString& numero);

}  // namespace secondline
