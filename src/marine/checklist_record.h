#pragma once
// The checklists of a liferaft service apart from their screen: a
// checklist (LISTA DE VERIFICAÇÃO) of one ship, liferaft and number, and
// its equipment (EQUIPAMENTOS BALSA), one row per material.

#include <QDateTime>
#include <QList>
#include <QString>
#include <array>
#include <optional>

#include "platform/db/money.h"
#include "platform/db/row_version.h"

namespace db {
class Connection;
class Database;
}  // namespace db

namespace marine {

// The checklist panel's text boxes t(0)..t(21) and the column each holds.
struct CaixaLista {
  int indice;
  const char* coluna;
  int limite;  // characters the box accepts
};
inline constexpr CaixaLista kCaixasLista[] = {{0, "CILINDRO", 18},
                                              {1, "CARGA CO2", 10},
                                              {2, "CARGA N2", 10},
                                              {3, "TESTE CILINDRO", 10},
                                              {4, "N VALVULA", 15},
                                              {5, "FABRICANTE", 30},
                                              {6, "P CHEIO", 7},
                                              {7, "P VAZIO", 7},
                                              {17, "CILINDRO1", 18},
                                              {16, "CARGA CO21", 10},
                                              {15, "CARGA N21", 10},
                                              {14, "TESTE CILINDRO1", 10},
                                              {13, "N VALVULA1", 15},
                                              {19, "FABRICANTE1", 30},
                                              {20, "P CHEIO1", 7},
                                              {18, "P VAZIO1", 7},
                                              {8, "VALVULA HIDROSTATICA", 15},
                                              {9, "N SERIE", 15},
                                              {10, "FABRICANTE V", 30},
                                              {11, "DATA ATENDIMENTO", 10},
                                              {21, "PROXIMA", 10},
                                              {12, "ESTACAO", 20}};

// Equipment rows stored while no checklist was in hand (number 0), of any
// ship, are dropped; one whose write-off took stock stays until the
// write-off is given back.
void excluiequipamentossemlista(const db::Connection& bnc5);

// The identification of the cylinders and of the hydrostatic valve that a
// new checklist can carry over from the one on the screen.
struct CilindrosLista {
  QString cilindro, nvalvula, fabricante;     // t(0), t(4), t(5)
  QString cilindro1, nvalvula1, fabricante1;  // t(17), t(13), t(19)
  QString valvula, nserie, fabricantev;       // t(8), t(9), t(10)
};

struct NovaLista {
  int navio = 0;
  int balsa = 0;
  QString ordemretirada;                    // Text1
  std::optional<CilindrosLista> cilindros;  // the same cylinders, when asked
};

struct ListaCriada {
  int ordem = 0;
  int numeroinvoice = 0;  // the same-cylinders way only: the invoice header of the ship and number, 0 when none
};

// A new checklist of the liferaft, numbered after its greatest, with one
// equipment row per material of the raft levels (quantities 0, the
// material's unit price), in one transaction that also takes the number.
ListaCriada novalista(const db::Connection& bnc5, const NovaLista& nova);

// Deletes the checklist with its equipment in one transaction; what its
// equipment's write-offs still hold out goes back into stock first,
// through them. A line that took stock its write-offs no longer hold out
// (an earlier version's, which no movement names) keeps the checklist
// whole: nothing is given back or deleted, and the line's product is
// returned (textolistasemmovimento tells it).
std::optional<QString> excluilista(const db::Connection& bnc5, const db::Connection& bnc, int navio, int balsa, int ordem,
                                   const QString& cliente, const QDate& hoje);
// What the user is told of such a line: nothing given back, nothing deleted.
QString textolistasemmovimento(const QString& produto);

// Reopens a closed checklist: the checklist and its equipment are no
// longer closed, in one transaction.
void reabrelista(const db::Connection& bnc5, int navio, int balsa, int ordem);

// What the save writes of the screen.
struct FichaLista {
  int navio = 0, balsa = 0, ordem = 0;
  QString ordemretirada;          // Text1
  std::array<QString, 22> caixa;  // t(0)..t(21), by index
  bool casulo = false, pintura = false, reparo = false, limpeza = false;
  QString cliente;  // codigoselecionado
  bool fechado = false;
  bool emprestimo = false, locacao = false, efetivado = false, previo = false, condenada = false;
  bool egpancp = false, pt = false, cp = false, pan = false;
};

enum class ListaGravada { Atualizada, Criada, Encerrada, Nada };

struct GravacaoLista {
  ListaGravada estado = ListaGravada::Nada;
  // The checklist the form loaded changed where its user changed it, or
  // was deleted, since: nothing was written (common::resolveconflito).
  std::optional<db::RowClaim> conflito{};
  db::LoadedRow linha{};  // written: the checklist as the form holds it from then on
};

// Saves the checklist, in one transaction with the service date as stored
// stamped on its equipment and back-page lines: created when it has no row
// yet (audited "Cadastrou Ordem Serviço Balsa : " once stored); a closed
// checklist is refused (Encerrada) and nothing is written. The client's
// name and address are copied from the client register when it has the
// client; PROXIMA only when t(21) holds a date. The service date t(11)
// must be a date. A checklist the form loaded (`lido`) takes only the
// columns its user changed since: the test marks and the closed flag that
// other roads write stay as they stand unless its user changed them.
GravacaoLista gravalista(const db::Connection& bnc5, const db::Connection& bnc, const FichaLista& ficha,
                         const QString& formulario, const std::optional<db::LoadedRow>& lido = std::nullopt);

// A material of the register, as the equipment entry takes it.
struct MaterialLista {
  QString descricao, unidade, ingles;
  db::Money unitario;  // VALOR UNITARIO, 0 when empty
};
std::optional<MaterialLista> lematerial(const db::Connection& bnc, const QString& codigo);

// One equipment row of a checklist.
struct LinhaEquipamento {
  int navio = 0, balsa = 0, ordem = 0;
  QString codigo, descricao, unidade, validade, ingles;
  double encontrado = 0, substituido = 0, devolver = 0, completado = 0, retirado = 0, total = 0;
  db::Money unitario;
  QVariant lancamento;  // the service date, or null
  db::LoadedRow lido{};  // the row as read (platform/db/row_version.h)
};

// A quantity as typed: the number it begins with, decimal comma or point,
// 0 when it begins with none.
double quantidade(const QString& texto);

// The checklist's row of the material; nothing when it has none.
std::optional<LinhaEquipamento> leequipamento(const db::Connection& bnc5, int navio, int balsa, int ordem, const QString& codigo);

struct GravacaoEquipamento {
  bool gravada = false;  // false: no checklist in hand, nothing written
  // The line the entry row loaded changed where its user changed it, or
  // was deleted (or created, in place of a new one), since: nothing was
  // written (common::resolveconflito).
  std::optional<db::RowClaim> conflito{};
  db::LoadedRow linha{};  // written: the line as the entry row holds it from then on
};

// Stores the row of the material (a second save of the same material
// changes its row), neither written off nor closed. Refused while no
// checklist is in hand. A line the entry row looked up (`lido`) takes only
// the columns its user changed since: it is reopened (written off and
// closed no longer) only when it was looked up written off or closed, and
// a write-off or closing made after the look-up stays. A line saved without
// being looked up keeps its write-off and closing as they stand.
GravacaoEquipamento gravaequipamento(const db::Connection& bnc5, const LinhaEquipamento& linha,
                                     const std::optional<db::LoadedRow>& lido = std::nullopt);

// The columns of an equipment row that change in the grid.
inline constexpr const char* kEquipamentoEditavel[] = {
    "EQUIPAMENTO DA BALSA", "UNIDADE",  "ENCONTRADO", "SUBSTITUIDO", "devolver",
    "COMPLETADO",           "VALIDADE", "TOTAL",      "unitario",    "RETIRADO",
    "DESCRICAO INGLES"};

// Changes one of those columns of an equipment row to the typed text
// (quantities read with a decimal comma); a change of the replaced or the
// completed quantity makes TOTAL their sum. False for any other column.
bool alteraequipamento(const db::Connection& bnc5, int id, const QString& coluna, const QString& texto);

// Deletes one equipment row, in one transaction; what its write-offs
// still hold out goes back first through them, each into the batch it
// took from, with incoming movements dated `hoje` that name it, whether
// or not the row is marked written off now (a line saved again from its
// entry row is not). A row that took stock its write-offs no longer hold
// out stays, nothing given back, and its product is returned.
std::optional<QString> excluiequipamento(const db::Connection& bnc5, const db::Connection& bnc, int id, const QString& cliente,
                                         const QDate& hoje);

// Drops the checklist's rows whose found, replaced and completed
// quantities are all 0, in one transaction; what their write-offs still
// hold out goes back first (as excluiequipamento, which also says when
// every row stays).
std::optional<QString> retirasemmovimento(const db::Connection& bnc5, const db::Connection& bnc, int navio, int balsa, int ordem,
                                          const QString& cliente, const QDate& hoje);

// The invoice header of that id when it belongs to the ship: its raft
// (`balsa numero`, 0 on an invoice of all the ship's rafts).
std::optional<int> balsadoinvoice(const db::Connection& bnc5, int id, int navio);

// Closes the checklist (open also when its flag is null) and every one of
// its equipment rows, in one transaction.
void encerralista(const db::Connection& bnc5, int navio, int balsa, int ordem);

// Whether the checklist is closed: a null flag is open.
bool listaencerrada(const db::Connection& bnc5, int navio, int balsa, int ordem);

// Takes the equipment rows of those ids out of stock, in one transaction:
// each row not yet written off whose material exists and has a lot with
// stock lowers the material's stock by its TOTAL (a shortfall left pending),
// adds it to the accumulated consumption, lowers the oldest such lot,
// writes one outgoing movement under the cost centre and is marked written
// off with the quantity taken; any other row is passed over and taken by
// the next run. A row written off before whose TOTAL changed since (or
// that the entry row marked not written off again) moves only the
// difference: more is taken as above, under the line's next write-off,
// less goes back through its own write-offs, the last one first. Each row is read under its product's lock, so
// two stations never take one row twice. A failure leaves stock and rows
// as they were; `passo` then holds the step that failed. Returns the rows
// written off.
int baixaequipamentos(const db::Connection& bnc5, const db::Connection& bnc, const QList<int>& ids, const QString& cliente,
                      const QString& centro, const QDate& hoje, int* passo = nullptr);
// The lines an earlier version stored twice for one material of one
// checklist (ship, liferaft, order and material), before the schema
// update makes them one: where one of them alone is one stock left for
// (marked written off, holding a quantity taken, or named by a movement),
// the others, which took nothing, are deleted. The rest is left to the
// table's twin rule. Throws db::DbError.
void juntalinhasrepetidas(db::Database& d);
// The schema update's step over the rows an earlier version wrote off,
// which kept no quantity taken: that write-off took the whole TOTAL as
// stored, which is theirs as taken, so a row changed afterwards moves
// only its difference. Throws db::DbError.
void guardabaixadasanteriores(db::Database& d);

// A line's stock movements, its write-offs and what goes back, carry the
// note "inv:" and the line's ID; its write-offs name the line (its kind
// and ID, registers::baixadelista) and each give-back names the write-off
// it returns, the last one first. The structure update's step for
// the write-offs an earlier version stored under "inv:0" (whichever line
// they were): a write-off is the line's whose checklist is of the
// write-off's client and which holds that quantity of that product taken,
// where as many such lines stand as such write-offs and these all took one
// batch (the first line then the first write-off). What it cannot tell
// keeps "inv:0", which no line reads: a line left without one gives
// nothing back, and is kept (textolistasemmovimento).
void ligabaixasantigas(db::Database& d);
// The structure update's step that gives the movements under a line's
// note their identity: its write-offs, numbered in the order written, and
// what its give-backs returned of each (registers::identificabaixas).
void identificabaixasdaslinhas(db::Database& d);

// The tests row (TESTES EGPANCP) of the checklist, added with its key
// alone when it has none, in one transaction under the checklist's turn,
// so two stations at once leave one row.
void abretestes(const db::Connection& bnc5, int ordem, int navio, int balsa);

}  // namespace marine
