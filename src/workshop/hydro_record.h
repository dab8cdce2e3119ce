#pragma once
// A unit of equipment of a withdrawal order apart from the identification
// sheet: the sheet's preferences file, the order and unit lookups, the
// month/year dates and the next test, the service row of a unit, the seal
// checks, and the save, load and prefill of a unit's NOVA HIDRO row.

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <array>
#include <optional>

#include "platform/db/connection.h"
#include "platform/db/record_set.h"
#include "platform/db/row_version.h"
#include "workshop/part_record.h"

namespace workshop {

// ---- Preferences (identif.dap) -------------------------------------------

// The states (0 unticked, 1 ticked, 2 grayed) of Check1, Check3, Check4 and
// CheckboxXPFree1, then of ch(0) to ch(26).
inline constexpr int NumPreferencias = 31;
using Preferencias = std::array<int, NumPreferencias>;

// The states without a preferences file.
Preferencias preferenciaspadrao();
// The file's name in the data folder.
QString arquivopreferencias(const QString& pastadados);
// Without the file, the defaults. With it: the 27 inspection boxes
// unticked, the option boxes at their defaults, then every field of the
// file that is a state (0, 1 or 2) over its box.
Preferencias lepreferencias(const QString& arquivo);
// The line: every state followed by a comma, then CR LF.
QString linhapreferencias(const Preferencias& p);
// Written to a temporary file and renamed over the old one; false with
// the reason in erro when it cannot be written (the old file stays).
bool gravapreferencias(const QString& arquivo, const Preferencias& p, QString* erro = nullptr);

// ---- Order lookup ---------------------------------------------------------

enum class FormaOrdemIdent { Vazia, Cliente, Invalida, Ordem };
// The order field after its normalisation: exactly five characters (blanks
// included) a client code, fewer than ten when trimmed refused.
FormaOrdemIdent formaordemident(const QString& t0);

// The client's main-line orders, by number.
db::RecordSet ordensdocliente(const db::Connection& bnc4, const QString& cliente);
// The order's main-line rows.
db::RecordSet abreordemident(const db::Connection& bnc4, const QString& numero);
// A new main-line order of that number dated today, RETIRADO true, unless
// another station started it meanwhile (its row stands). Refused (false,
// nothing written) without the save right, or, with `recusa` told, when no
// client holds the number's first five characters (its row taken while the
// order is written).
bool criaordemident(const db::Connection& bnc4, const QString& numero, const QDate& hoje, bool podegravar,
                    QString* recusa = nullptr);
// The triage date of the order's rows without one: the server's now.
void marcatriagem(const db::Connection& bnc4, const QString& numero);
// The 83 columns of the unit list as a SELECT names them, the first five
// as Cilindro, Patrimonio, SELO, TIPO and Capacidade.
const QString& colunaslista();
// The order's units (the 83 columns of the unit list), by INDICE.
db::RecordSet unidadesdaordem(const db::Connection& bnc4, const QString& numero);
// The order's rows of an asset number, all columns, the latest first.
db::RecordSet unidadespatrimonio(const db::Connection& bnc4, const QString& numero, const QString& patrimonio);

// The unit of that INDICE: all columns, and the columns of the unit list.
db::RecordSet unidadepeloindice(const db::Connection& bnc4, qint64 indice);
db::RecordSet unidadedalista(const db::Connection& bnc4, qint64 indice);

// The order's rows of a serial number (and of the service code when one is
// given), all columns, the latest first.
db::RecordSet unidadesserie(const db::Connection& bnc4, const QString& numero, const QString& serie, const QString& servico);

// ---- Month/year dates -----------------------------------------------------

// The completion of a typed month/year without "/": 85 -> 1985, 385 ->
// 03/1985, 0305 -> 03/2005, 32004 -> 03/2004; one character empties it,
// seven or more stay.
QString completamesano(const QString& texto);

// The check of the last test date.
enum class DataTeste { Vazia, Valida, InvalidaMes, InvalidaAno };
DataTeste confereultimoteste(const QString& t4);

// The next-test rule on leaving the last test date.
struct EntradaProximoTeste {
  QString ultimoteste;         // t(4)
  QString proximoteste;        // t(12)
  bool teste = false;          // ch(10)
  bool temordem = false;       // an order row is held
  std::optional<QDate> saida;  // the order's expected exit date, when a date
  int periodo = 0;             // PERIODO DO TESTE, days
  QDate hoje;
};
struct ProximoTeste {
  QString proximoteste;  // t(12) afterwards
  bool presets = false;  // the Teste presets apply
};
ProximoTeste proximoteste(const EntradaProximoTeste& e);

// ---- Service of a unit (its row: registers::leservico) --------------------------

// The manufacturers of the norms of a kind, distinct, in ascending order.
QStringList fabricantesdotipo(const db::Connection& bnc4, const QString& tipo);
// A two-character code gets "100" in front.
QString completacodigo(const QString& c3);
// "Periodo de inspeção:365 Dias / 365 = 1" or "Periodo de inspeção Inválido".
QString textoperiodoinsp(const QString& periodo);
// "Período de Teste:1825 Dias  / 365 = 5" or "Período de Teste Inválido".
QString textoperiodoteste(const QString& periodo);
// The kinds measured instead of a capacity.
bool tipomedido(const QString& tipo);

// ---- Seal checks on leaving the seal box ------------------------------------

struct ConferenciaSelo {
  QStringList avisos;  // warnings shown before the refusal, if any
  QString recusa;      // the refusal; empty when the seal may stay
};
ConferenciaSelo conferenciaselo(const db::Connection& bnc6, const db::Connection& bnc4, const QString& selo, const QString& ordem,
                                const QString& serie);

// ---- The unit -------------------------------------------------------------

// The flag columns of NOVA HIDRO of the thirteen services a unit goes
// through, in the order of the sheets' boxes ch(0) to ch(12).
inline constexpr std::array<const char*, 13> kColunasServicos = {"V EXTERNA",
                                                                 "V INTERNA",
                                                                 "INSPECAO ROSCAS",
                                                                 "FOSFATIZACAO",
                                                                 "PINTURA INTERNA",
                                                                 "SECAGEM INTERNA",
                                                                 "INSPECAO ESTANQUEIDADE",
                                                                 "INSPECAO FINAL",
                                                                 "INSPEÇAO",
                                                                 "RECARGA",
                                                                 "TESTE",
                                                                 "PINTURA",
                                                                 "DECAPAGEM"};

// What the sheet shows of a unit, box by box.
struct Equipamento {
  std::array<QString, 29> t;  // t(0) to t(28)
  QString t11;                // serial number
  QString c3;                 // service code
  QString fabricante;         // Combo1
  QString projeto;            // Combo2
  QString norma;              // Combo3
  std::array<QString, 13> m;  // M(0) to M(12)
  std::array<int, 27> ch{};   // ch(0) to ch(26): 0, 1 or 2
  bool aprovado = false;      // Check2
  bool porpatrimonio = true;  // Check1
};

// The row of the unit in hand fills the sheet's boxes; a truth value that
// cannot be read loads unticked.
void pegaiten(const db::RecordSet& rs, Equipamento& e);

// The client's latest unit (highest INDICE) of the asset number, or in
// serial mode of the service code and serial number; fills the
// identification boxes from it. False (nothing changed) when none.
bool procuraultimo(const db::Connection& bnc4, Equipamento& e);

// The inspection boxes the ticked maintenance kind implies ("Pr Nivel",
// "Recarga", "Teste"), with the kind t(6); neither recharge nor test puts
// "0" into the maximum charge m(4). Running it twice gives the same.
void presetsinspecao(std::array<int, 27>& ch, const QString& tipo, QString& m4);

// Removes the unit's row with its parts, what its written-off parts took
// going back to stock through their write-offs (devolvepecasdaunidade),
// and gives the seal it carried back to stock while the register names
// that unit (liberaselo), in one transaction. NaoEncontrada when there was
// no row to remove, `excluida` (when given) then telling who deleted it;
// PecaSemMovimento, with nothing removed, when a written-off part's
// write-off no movement holds out (textosemmovimento tells it).
struct ExclusaoUnidade {
  enum Resultado { Excluida, NaoEncontrada, PecaSemMovimento } resultado = Excluida;
  std::optional<Peca> peca;  // PecaSemMovimento: the part
  explicit operator bool() const { return resultado == Excluida; }
};
ExclusaoUnidade excluiunidade(const db::Connection& bnc, const db::Connection& bnc4, const db::Connection& bnc6, qint64 indice,
                              const QString& usuario, db::RowClaim* excluida = nullptr);

struct ConexoesGravacao {
  const db::Connection& bnc;   // SERVICOS, CADASTRO DE CLIENTES
  const db::Connection& bnc4;  // NOVA HIDRO, ORDEM
  const db::Connection& bnc6;  // selos
};

// A unit the sheet loaded: its row as read (platform/db/row_version.h)
// and the sheet's boxes as the load left them.
struct UnidadeLida {
  db::LoadedRow linha;
  Equipamento tela;
};

struct Gravacao {
  enum Resultado { Gravado, Recusado, Erro } resultado = Gravado;
  // The unit the sheet loaded changed where its user changed it, or was
  // deleted, since: nothing was written (common::resolveconflito).
  std::optional<db::RowClaim> conflito;
  UnidadeLida gravada;     // written: the unit as the sheet holds it from then on
  QString mensagem;        // the refusal or the error box's text
  QString foco;            // the control the focus goes to after a refusal
  bool reprovado = false;  // the rejected unit's notice is due
  bool atualizado = false;
  qint64 indice = 0;              // INDICE of the row written
  std::optional<qint64> estoque;  // the free seals after marking one
};

// The save of the unit in hand: the right, the required fields, the
// maintenance level by service (may turn ch(8) into ch(9)), then in one
// transaction the seal checks and the seal marked used, the row inserted
// (a unit new to the order) or updated (the unit the sheet loaded) and,
// for a rejected unit, its seal number cleared and its parts taken back.
// Any failure rolls the whole save back. The saves of one order's units
// take turns among stations, and the seal in the box is held before the
// unit, as every road that moves both takes them.
//
// The unit the sheet loaded (`lida`) is found again by its row while the
// boxes that name a unit (the asset number, or the service code and serial
// number) show what the load showed: what another road changed meanwhile
// (the list's new asset number) stays a change of that row, never a new
// unit. It takes only the columns its user changed since (marked not
// transferred when it takes any), and nothing while another writer
// changed one of those; its exit date stays as stored. A loaded unit
// deleted meanwhile is not added again (unless `lida` was handed back as a
// row not stored, by the user's choice). Boxes its user changed to name
// another unit find that unit: one the sheet did not load (the same new
// unit stored by another station meanwhile) is a conflict, nothing is
// written, and the claim's current row, handed back as `lida`, saves over
// it.
//
// A seal is never refused for being on the unit itself: the register names
// a loaded unit by its stored asset number, and follows the asset number
// it is saved with. A seal another unit's row carries is refused. A seal
// box its user left as loaded while another road took that seal off the
// unit (or put another on) leaves the unit's seal and the register as that
// road left them.
Gravacao gravaequipamento(const ConexoesGravacao& c, Equipamento& e, bool podegravar, const QString& usuario,
                          const std::optional<UnidadeLida>& lida = std::nullopt);

// The box text of a failed save.
QString textoerrogravacao(int numero, const QString& descricao);

// The turn of an order's units (its rows of NOVA HIDRO), held until the
// transaction in hand ends: the saves of its units, from the look-up of a
// unit to the commit, and the order's deletion, which wants it without
// units, take it one at a time.
void travaunidades(const db::Connection& bnc4, const QString& ordem);

}  // namespace workshop
