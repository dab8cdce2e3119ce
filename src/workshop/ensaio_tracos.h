#pragma once
// The traits of the discharge-test sheets, one row per extinguishing agent:
// the sheet's form and test table, its captions and requirement labels, the
// yield thresholds of the screen and of the save, how it reads the nominal
// capacity, the equipment kinds it accepts and its report template. Every
// sheet works from its own row, chosen by the agent key its menu item gives.

#include <QString>
#include <QStringList>
#include <vector>

namespace workshop {

struct TracosEnsaio {
  QString chave;            // "AG", "CO2", "PQS", "HALLON", "ESA"
  QString formulario;       // the sheet's form name
  QString tabela;           // its test table in mestre5
  QString legendaprojeto;   // the caption the opening audit row names
  QString legendaativacao;  // the caption set first on each activation (help key)
  QString minimo;           // the minimum-yield label
  double limiartela = 95;   // the screen's proposal: every yield at least this
  double limiargravacao = 95;
  // The screen's proposal follows only the fields of the residue-free mass.
  bool propostasomenteF = false;
  // The six pressurisation options are hidden and the pressurisation is not stored.
  bool sempressurizacao = false;
  // The sheet has the jet-range row C (m(27) to m(29), ALCANCE).
  bool temalcance = false;
  // The save stores the propellant cylinders.
  bool gravapropelente = true;
  // The agent kind the save stores in TIPOENSAIO; 0 stores none.
  int tipoensaio = 0;
  // The save keeps the tolerance with a decimal point ("-3.25").
  bool toleranciacomponto = false;
  // The save keeps the yield in its invariant form (" 95.5"), as the loads
  // read it back.
  bool rendimentoinvariante = false;
  // The kind the stored-test look-up by cylinder number wants in the
  // table's `tipo` column; empty where the table keeps none.
  QString tipoguardado;
  // "Criar um Novo" answers F3.
  bool novocomf3 = false;
  // "Pesquisar Relatório" answers F9 and stands before "&Salvar"; or has no
  // shortcut and stands after it.
  bool pesquisaantesdesalvar = true;
  // Enter in the Prova's cylinder number goes to the Contra Prova's, and
  // from there to the Testemunha's.
  bool enterentrecilindros = false;
  // A cylinder box left empty opens its slot's equipment panel with the
  // focus in its grid, the Prova's too; or the Prova's focus stays where
  // the user went.
  bool focoemtodasasgrades = false;
  // What leaving the last mass says when the real charge comes out zero.
  QString cargazero = QStringLiteral("Verifique os Campos!");
  QString modelo;  // report template
  // The caption of the propellant-cylinder panels, before the slot's name.
  QString legendacartucho = QStringLiteral("Cilindro Propelente");
  // Choosing "Indireta" puts the focus in the panel's cylinder number.
  bool cartuchocomfoco = false;
  // How the equipment grid of a slot answers keys: Enter takes the row and
  // Esc closes; or Enter takes a row only when there is one and leaves the
  // panel open otherwise; or every key closes the panel, Enter taking the
  // row first.
  enum class TeclasGrade { EnterEsc, EnterComLinha, TodaTeclaFecha } teclasgrade = TeclasGrade::EnterEsc;
  // Equipment kinds (TIPO, upper-cased) an order must hold.
  QStringList tipos;
  // How a cylinder number is looked up: among the order's kinds or of any kind.
  enum class FiltroNumero { Tipos, Nenhum } filtronumero = FiltroNumero::Tipos;
  QString ordemnaoencontrada;
  QString cilindronaoencontrado;
  // Captions of the nine result rows, in the order of the fields of a
  // cylinder (A, B, D, E, F, G, H, I, J of the water sheet).
  QStringList linhas;
  QString linhaalcance;  // the jet-range row, where the sheet has one
  QString requisitotempo;
  QString faixacapacidade;
  QString requisitotolerancia;
  QString marcatolerancia;  // beside the tolerance requirement
  QString requisitoalcance;
};

// Every agent's row, water first.
const std::vector<TracosEnsaio>& familiaensaios();
// The row of an agent key; nullptr for an unknown key.
const TracosEnsaio* tracosensaio(const QString& chave);
// The water sheet's row.
const TracosEnsaio& tracosagua();

}  // namespace workshop
