// The title in hand: a stored title onto the screen, the lookup by note
// number and the title's history.

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>

#include "common/form_behaviour.h"
#include "common/keys.h"
#include "common/msgxp.h"
#include "common/shared.h"
#include "common/system_settings.h"
#include "finance/contasr/contasr.h"
#include "platform/db/error.h"
#include "platform/ui/dialogs.h"

namespace finance {

// Fills the screen from rsreceber, the title loaded last; nothing without one.
void contasR::preenchconta() {
  if (!rsreceber) return;
  const common::SystemSettings& c = common::configuracoes();
  // The register list, its chosen index and the account box are gathered before any box changes,
  // because the title's screen state is computed from them. A DbError thrown by that computation
  // leaves the boxes below unfilled and carregando still false; buscacodigo and
  // CommandXPFree2_Click catch it.
  TelaAntes antes;
  for (int i = 0; i < Combo1->count(); ++i) antes.caixas << Combo1->itemText(i);
  antes.caixaindice = Combo1->currentIndex();
  antes.contacaixa = t[17]->text();
  const TelaTitulo tela =
      finance::preenchconta(common::bnc(), common::bnc5(), *rsreceber, antes, filtro(), c.percentualmora, c.percentualmulta);
  if (tela.caixanaocadastrado)
    common::exibemensagem(
        QStringLiteral("Caixa não Cadastrado!\r Não será possivel salvar Por favor Selecione um Novo Caixa!"), 48,
        common::shared().titulomsg);

  // From here t_Change and Combo1_Click return at once. Without the flag, setting t(10) would run
  // diasdeatraso over the charges just loaded, and choosing a register would overwrite t(17), t(7)
  // and t(19). An early return added before the flag is lowered would leave those reactions dead.
  carregando = true;
  const FichaTitulo& f = tela.ficha;
  // Each entry pairs a box index with a reference into tela.ficha, so tela must outlive the loop.
  // Index 1 is absent because that text goes to t1.
  const struct {
    int i;
    const QString& texto;
  } textos[] = {{0, f.codigo},          {2, f.datalancamento}, {3, f.dataemissao},    {4, f.datavencimento},
                {5, f.codigocliente},   {6, f.numerobanco},    {7, f.bancocaixa},     {8, f.carteira},
                {9, f.datapagamento},   {10, f.atrasos},       {11, f.numerocheque},  {12, f.contacorrente},
                {13, f.bompara},        {14, f.bancocheque},   {15, f.titulo},        {16, f.codigovendedor},
                {17, f.contacaixa},     {19, f.centrocusto}};
  for (const auto& x : textos) t[x.i]->setText(x.texto);
  const struct {
    int i;
    const QString& valor;
  } valores[] = {{0, f.totalnota}, {1, f.parcela},     {3, f.desconto}, {4, f.mora},    {5, f.multa},
                 {6, f.totalmora}, {7, f.dinheiro},    {8, f.totalapagar}, {9, f.cheque}, {10, f.comissao}};
  for (const auto& x : valores) M[x.i]->setText(x.valor);
  t1->setPlainText(f.observacoes);
  tnota->setText(f.numeronota);
  check3->setChecked(tela.baixado);
  check3->setText(tela.databaixa);
  // With no name the label keeps its text; t_Change is silenced and will not look one up.
  if (tela.nomecliente) l[4]->setText(*tela.nomecliente);
  Combo1->setEnabled(true);
  // A negative index, such as -1, leaves the current choice of register alone.
  if (tela.caixaindice >= 0) Combo1->setCurrentIndex(tela.caixaindice);
  Combo1->setEnabled(tela.caixahabilitado);
  Label5->setText(tela.label5);
  Label6->setText(tela.label6);
  Label6->setVisible(tela.label6visivel);
  if (tela.pagamentoparcial) pagamentoparcial = true;
  (tela.saldoempresa ? Check1 : Check2)->setChecked(true);
  op[tela.pago ? 0 : 1]->setChecked(true);
  op[tela.vencido ? 2 : 3]->setChecked(true);
  t[9]->setEnabled(tela.pagamentohabilitado);
  if (tela.vendedorhabilitado) t[16]->setEnabled(*tela.vendedorhabilitado);
  Label14->setText(tela.label14);
  finalidade->setCurrentIndex(tela.finalidadeindice);
  carregando = false;
}

void contasR::carregatitulo(Titulo titulo) {
  // Both codes are taken before the move empties titulo, and they agree so that the next
  // activation does not load the same title again. rsreceber must be set before preenchconta,
  // which reads it.
  codigoemmaos_ = titulo.codigo;
  common::shared().codigoselecionado = titulo.codigo;
  rsreceber = std::move(titulo);
  preenchconta();
}

void contasR::titulonovo(const QString& codigo) {
  rsreceber.reset();
  common::limpatela(*this);
  // Put back after limpatela, which clears the screen.
  t[0]->setText(codigo);
  op[1]->setChecked(true);
  op[3]->setChecked(true);
}

void contasR::buscacodigo() {
  const QString codigo = t[0]->text();
  if (codigo.isEmpty()) return;
  try {
    // With several companies, a code stored only under another one finds nothing here and is
    // treated as new.
    const std::optional<Titulo> titulo = letitulo(common::bnc(), codigo, filtro());
    if (!titulo) {
      titulonovo(codigo);
      return;
    }
    carregatitulo(*titulo);
    // Must follow carregatitulo, as the history is chosen by rsreceber.
    mostrahistorico();
  } catch (const db::DbError& e) {
    common::exibemensagem(e.description());
  }
}

// "Consultar pelo nº Nota": the note's first instalment, its history and
// the client's titles; a note without titles clears the screen and keeps
// the code box as it was.
void contasR::CommandXPFree2_Click() {
  const QString nota = ui::dialogs().inputBox(QStringLiteral("Entre o Número da nota"), common::shared().titulomsg);
  if (nota.isEmpty()) return;
  try {
    const std::optional<Titulo> titulo = titulodanota(common::bnc(), nota, filtro());
    if (!titulo) {
      titulonovo(t[0]->text());
      return;
    }
    t[0]->setText(titulo->codigo);
    carregatitulo(*titulo);
    mostrahistorico();
    // Reads the client code from t(5), which carregatitulo has just filled.
    listatitulosdocliente();
  } catch (const db::DbError& e) {
    common::exibemensagem(e.description());
  }
}

// The loaded title decides the history, not the code box: a code typed but not yet looked up
// changes nothing here.
void contasR::mostrahistorico() { finance::mostrahistorico(*rsgeral, rsreceber ? rsreceber->codigo : QString(), filtro()); }

}  // namespace finance
