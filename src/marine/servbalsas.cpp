/*
 * Edits one liferaft's sheet of service lines and remarks, found by the order, ship and liferaft
 * numbers in estrada(). Those numbers must be set before Form_Load, because listing, saving,
 * deleting and printing read them afresh each time. Leaving the code box fills the line from the
 * extra-service register and then from the sheet itself, leaving a number box reworks the total,
 * and the ok button stores the line and lists the sheet again. tela_ and rodape_ hold the row
 * state last read for the line and for the remarks; both saves pass it on so that a conflict can
 * be reported.
 */
#include "marine/servbalsas.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QVBoxLayout>

#include "common/form_behaviour.h"
#include "common/keys.h"
#include "common/msgxp.h"
#include "common/report_request.h"
#include "common/save_conflict.h"
#include "common/shared.h"
#include "common/system_settings.h"
#include "company/numeros.h"
#include "core/print_entry.h"
#include "marine/checklist_print_record.h"
#include "marine/estrada.h"
#include "marine/servbalsas_record.h"
#include "platform/db/connection.h"
#include "platform/db/record_set.h"
#include "platform/db/values.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form_builder.h"
#include "platform/ui/keys.h"
#include "platform/ui/resume_next.h"
#include "platform/ui/widgets/number_box.h"
#include "registers/extra_service_record.h"
#include "security/form_frame.h"
#include "security/logged_user.h"
#include "security/rights.h"

namespace marine {
namespace {

constexpr int kLimiteObs = 250;
const QString kRodape = QStringLiteral("obs");  // the sheet's one remarks row

// Built on each call, so it follows the current selection in estrada(). The values go in by
// position: order, ship, liferaft.
FolhaVerso folha() {
  const EstradaBalsa& e = estrada();
  return {e.ordemlista, e.numeronavio, e.numerobalsa};
}

// The second button, No, is the default, so pressing Enter alone never confirms a deletion.
bool pergunta(const QString& texto) {
  return ui::dialogs().msgBox(texto, ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2, common::shared().titulomsg) ==
         ui::vbYes;
}

QString textode(const QVariant& v) { return db::isNull(v) ? QString() : v.toString(); }
// A null shows as 0, unlike textode, so a number box filled from the grid is not left blank.
QString numerode(const QVariant& v) { return db::isNull(v) ? QStringLiteral("0") : company::textolocal(db::toDouble(v)); }

}  // namespace

servbalsas::servbalsas() : ui::FormBase(QStringLiteral("servbalsas")) {
  setWindowTitle(QStringLiteral("Serviços em Balsas"));
  Data1 = new db::DataControl(this);
  Data1->setConnectionKey(common::chave::BNC5);
  Data2 = new db::DataControl(this);
  Data2->setConnectionKey(common::chave::BNC);
  ui::FormBuilder b(*this);
  gr = b.add<QGroupBox>(QStringLiteral("gr"));

  // The line being edited: the code, description, quantity, unit price and total.
  struct Caixa {
    // Chooses the control array: true puts the box in m, false in T. Both arrays have an index 1,
    // so indice identifies a box only together with this flag.
    bool numero;
    int indice;
    const char* rotulo;
    // Zero means no limit is set, as for the total.
    int limite;
    int largura;  // characters shown
  };
  constexpr Caixa kCaixas[] = {{false, 0, "Serviço:", 5, 7},
                               {false, 1, "Descrição:", 250, 44},
                               {true, 0, "Quantidade:", 64, 9},
                               {true, 1, "Unitário:", 64, 10},
                               {false, 4, "Total:", 0, 11}};
  auto* entrada = new QGridLayout;
  int col = 0;
  for (const Caixa& c : kCaixas) {
    QLineEdit* e = c.numero ? static_cast<QLineEdit*>(b.add(m, c.indice, gr)) : b.add(T, c.indice, gr);
    if (c.limite > 0) e->setMaxLength(c.limite);
    // The 12 pixels are added to the text width. With a font averaging 7 pixels a character, the
    // code box gets at least 7 * 7 + 12 = 61.
    e->setMinimumWidth(e->fontMetrics().averageCharWidth() * c.largura + 12);
    auto* l = b.add<QLabel>(QStringLiteral("Label%1").arg(col + 1), gr);
    l->setText(QString::fromUtf8(c.rotulo));
    entrada->addWidget(l, 0, col);
    entrada->addWidget(e, 1, col);
    // The unit price also has index 1, so numero is tested too. The description gets 4 of the 8
    // stretch shares and the other four boxes 1 each.
    entrada->setColumnStretch(col, c.indice == 1 && !c.numero ? 4 : 1);
    ++col;
  }
  for (ui::MaskedEdit* e : m) e->setMask(QString());
  ui::setNumberBox(*m[0], QStringLiteral("mestre4"), QStringLiteral("VERSO"), QStringLiteral("QUANTIDADE"));
  ui::setNumberBoxes({m[1], T[4]}, ui::NumberBox::Amount);  // the unit price and the line's total

  // After the loop col is 5, so the button sits in row 1, just right of the total box.
  b.buttons(entrada, gr, {{CommandXPFree1, "CommandXPFree1", "ok", &servbalsas::CommandXPFree1_Click, {1, col}}});

  Table1 = b.add<ui::DataGrid>(QStringLiteral("Table1"), gr);
  Table1->setDataSource(Data1);

  auto* rotuloobs = b.add<QLabel>(QStringLiteral("Label6"), gr);
  rotuloobs->setText(QStringLiteral("Obs"));
  Text1 = b.add<QPlainTextEdit>(QStringLiteral("Text1"), gr);
  Text1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  Text1->setFixedHeight(Text1->fontMetrics().lineSpacing() * 4 + 12);
  // Cuts typed or pasted text to the limit: 260 characters keep the first 250. setPlainText fires
  // textChanged again, but the text then fits, so the second pass changes nothing.
  connect(Text1, &QPlainTextEdit::textChanged, this, [this] {
    const QString texto = Text1->toPlainText();
    if (texto.size() > kLimiteObs) Text1->setPlainText(texto.left(kLimiteObs));
  });

  auto* botoes = new QHBoxLayout;
  b.buttons(botoes, gr,
            {{CommandXPFree2, "CommandXPFree2", "Salvar", &servbalsas::CommandXPFree2_Click},
             {Command1, "Command1", "Excluir", &servbalsas::Command1_Click},
             {Command4, "Command4", "Imprimir", &servbalsas::Command4_Click},
             {Command5, "Command5", "Imprimir Inglês", &servbalsas::Command5_Click},
             {Command3, "Command3", "Fechar", [this] { closeForm(); }}});
  botoes->addStretch();

  auto* v = new QVBoxLayout(gr);
  v->addLayout(entrada);
  v->addWidget(Table1, 1);
  v->addWidget(rotuloobs);
  v->addWidget(Text1);
  v->addLayout(botoes);
  auto* tudo = new QVBoxLayout(this);
  tudo->addWidget(gr);

  // The extra-services picker, over the lines; hidden until the access code calls it.
  panserv = b.add<QGroupBox>(QStringLiteral("panserv"), gr);
  Table2 = b.add<ui::DataGrid>(QStringLiteral("Table2"), panserv);
  Table2->setDataSource(Data2);
  auto* vp = new QVBoxLayout(panserv);
  vp->addWidget(Table2);
  panserv->resize(620, 260);
  panserv->hide();

  for (QLineEdit* e : T) security::frameKeys(b, *this, e);
  for (ui::MaskedEdit* e : m) security::frameKeys(b, *this, e);
  b.onLostFocus(T, &servbalsas::T_LostFocus);
  b.onLostFocus(m, &servbalsas::m_LostFocus);
  b.onDblClick(Table2, &servbalsas::Table2_DblClick);
  // Return picks the current row just as a double click does.
  b.onKeyDown(Table2, [this](int& KeyCode, int) {
    if (KeyCode == ui::vbKeyReturn) Table2_DblClick();
  });
  b.onDblClick(Table1, &servbalsas::Table1_DblClick);
  resize(980, 560);
}

void servbalsas::Form_Load() {
  common::limpatela(*this);
  ingles_.clear();
  tela_ = {};
  listalinhas();
  carregaobs();
  // The false condition gives the picker its columns without any rows; T_LostFocus loads the real
  // list when the access code is typed.
  Data2->setRecordSource(
      QStringLiteral("SELECT CODIGO, SERVICO, [VALOR 1], [DESCRICAO INGLES] FROM [SERVICO EXTRA] WHERE 1 = 0"));
  Data2->refresh();
}

// The parameters follow the WHERE clause, ship, liferaft, order, which is not the order used in
// folha(). ID and the version column are selected because Table1_DblClick deletes by the first and
// hands the whole row to db::loadedRow.
void servbalsas::listalinhas() {
  const EstradaBalsa& e = estrada();
  Data1->setRecordSource(QStringLiteral("SELECT SERVICO, DESCRICAO, QUANTIDADE, UNIT, TOTAL, [DESCRICAO INGLES], NAVIO, BALSA, "
                                        "[DATA LANCAMENTO], INVOICE, INVOICE2, ID, ORDEM, [%1] FROM VERSO "
                                        "WHERE NAVIO = ? AND BALSA = ? AND ORDEM = ?")
                             .arg(QString::fromLatin1(db::VersionColumn)),
                         {e.numeronavio, e.numerobalsa, e.ordemlista});
  Data1->refresh();
}

// Only the code box matters here. The access code opens the picker and ends the lookup; anything
// else is looked up as a service code.
void servbalsas::T_LostFocus(int Index) {
  if (Index != 0) return;
  const QString codigo = T[0]->text();
  const QVariant guardado = common::configuracoes().configuracao[29];
  const QString acesso = db::isNull(guardado) ? QString() : guardado.toString();
  // An unset access code must not match, or leaving an empty code box would open the picker.
  if (!acesso.isEmpty() && codigo == acesso) {
    Data2->setRecordSource(
        QStringLiteral("SELECT CODIGO, SERVICO, [VALOR 1], [DESCRICAO INGLES] FROM [SERVICO EXTRA] ORDER BY SERVICO"));
    Data2->refresh();
    panserv->move((gr->width() - panserv->width()) / 2, (gr->height() - panserv->height()) / 2);
    panserv->show();
    panserv->raise();
    Table2->setFocus();
    return;
  }
  // The register comes first and the sheet second, so a stored line's own price and description
  // replace the register's. Filling m[1] does not touch the total, which waits for m_LostFocus.
  if (const std::optional<registers::FichaExtra> extra = registers::leextra(common::bnc(), codigo)) {
    T[1]->setText(extra->servico);
    m[1]->setText(extra->valor[0]);
    ingles_ = extra->descricaoingles;
  }
  // A line already on the sheet comes back with its own values.
  carregalinha(codigo);
}

// The boxes show the sheet's line of that code as stored, when it has one;
// otherwise the code stands for a new line.
void servbalsas::carregalinha(const QString& codigo) {
  db::LoadedRow lido;
  const std::optional<LinhaVerso> l = leverso(common::bnc5(), folha(), codigo, &lido);
  // Recorded even when the sheet has no such line, so that tela_ always refers to the code last
  // looked up and not to an earlier one.
  tela_.loaded(codigo, lido);
  if (!l) return;
  T[0]->setText(l->servico);
  T[1]->setText(l->descricao);
  m[0]->setText(company::textolocal(l->quantidade));
  m[1]->setText(company::textolocal(l->unitario.toDouble()));
  T[4]->setText(company::textolocal(l->total.toDouble()));
  ingles_ = l->ingles;
}

void servbalsas::carregaobs() {
  db::LoadedRow lido;
  Text1->setPlainText(leobsverso(common::bnc5(), folha(), &lido));
  rodape_.loaded(kRodape, lido);
}

// Runs for either number box and overwrites the total, so a total typed by hand lasts only until
// the quantity or price is left again.
void servbalsas::m_LostFocus(int) {
  for (ui::MaskedEdit* e : m)
    if (e->text().isEmpty()) e->setText(QStringLiteral("0"));
  if (m[1]->text().isEmpty()) return;
  // If either box does not read as a number the total stays as it was; CommandXPFree1_Click later
  // refuses the line.
  const std::optional<double> quantidade = numeroverso(m[0]->text());
  const std::optional<double> unitario = numeroverso(m[1]->text());
  if (quantidade && unitario)
    T[4]->setText(company::textolocal(totalverso(*quantidade, db::Money::fromDouble(*unitario)).toDouble()));
}

void servbalsas::Table2_DblClick() {
  db::RecordSet& rs = Data2->recordset();
  if (rs.count() > 0 && Table2->currentIndex().isValid()) {
    rs.setBookmark(Table2->currentIndex().row());
    // Only the code is copied. The focus goes back to its box, and leaving it runs T_LostFocus,
    // which fills in the rest. With no row picked the access code stays there, so leaving the box
    // opens the picker again.
    T[0]->setText(textode(rs.value(QStringLiteral("CODIGO"))));
  }
  T[0]->setFocus();
  panserv->hide();
}

// One double click serves two purposes: Yes deletes the row, No brings it into the boxes for
// editing.
void servbalsas::Table1_DblClick() {
  db::RecordSet& rs = Data1->recordset();
  if (rs.count() == 0 || !Table1->currentIndex().isValid()) return;
  rs.setBookmark(Table1->currentIndex().row());
  if (pergunta(QStringLiteral("Deseja Excluir??"))) {
    if (!podeexcluir()) return;
    // Deletes by the row's ID, so other lines with the same code are not addressed.
    excluilinhaverso(common::bnc5(), int(db::toInteger(rs.value(QStringLiteral("ID")))));
    // The deleted row may be the one loaded, so its state is dropped.
    tela_ = {};
    listalinhas();
    return;
  }
  T[0]->setText(textode(rs.value(QStringLiteral("SERVICO"))));
  T[1]->setText(textode(rs.value(QStringLiteral("DESCRICAO"))));
  m[0]->setText(numerode(rs.value(QStringLiteral("QUANTIDADE"))));
  m[1]->setText(numerode(rs.value(QStringLiteral("UNIT"))));
  T[4]->setText(numerode(rs.value(QStringLiteral("TOTAL"))));
  ingles_ = textode(rs.value(QStringLiteral("DESCRICAO INGLES")));
  // The code is read back from the box because CommandXPFree1_Click asks tela_ for its state with
  // that same box's text.
  tela_.loaded(T[0]->text(), db::loadedRow(rs));
}

void servbalsas::CommandXPFree1_Click() {
  const EstradaBalsa& e = estrada();
  if (e.ordemlista <= 0) {
    common::exibemensagem(
        QStringLiteral("Houve Problema com a identificação do ordem de Serviço\r"
                       "Retorne e Selecione uma balsa corretamente!!"));
    return;
  }
  if (!podegravar()) return;
  // A box that reads as no number stores nothing.
  QLineEdit* const caixas[] = {m[0], m[1], T[4]};
  // All three boxes are read before anything is stored, so a bad total cannot leave a half-saved
  // line. The focus goes to the first box that fails.
  double valor[3] = {};
  for (int i = 0; i < 3; ++i) {
    const std::optional<double> v = numeroverso(caixas[i]->text());
    if (!v) {
      common::exibemensagem(QStringLiteral("Número inválido: %1").arg(caixas[i]->text()), 48);
      caixas[i]->setFocus();
      return;
    }
    valor[i] = *v;
  }
  LinhaVerso l;
  l.servico = T[0]->text();
  l.descricao = T[1]->text();
  l.quantidade = valor[0];
  l.unitario = db::Money::fromDouble(valor[1]);
  l.total = db::Money::fromDouble(valor[2]);
  l.ingles = ingles_;
  // The line takes the service date of the current selection, not today's date.
  l.lancamento = e.dataservico;
  // The line loaded takes only what the user changed.
  if (!common::gravaperguntando(
          tela_.forSave(l.servico),
          [&](const std::optional<db::LoadedRow>& lido) { return gravaverso(common::bnc5(), folha(), l, lido).conflito; },
          [&] {
            // Reloading refreshes both the grid and the boxes, so the user sees the line as it is
            // now stored.
            listalinhas();
            carregalinha(l.servico);
          }))
    return;
  // The boxes are emptied for the next line.
  tela_ = {};
  listalinhas();
  T[0]->clear();
  T[1]->clear();
  // The casts give the braced list a single pointer type, which the loop needs to deduce it.
  for (QLineEdit* c : {static_cast<QLineEdit*>(m[0]), static_cast<QLineEdit*>(m[1]), T[4]}) c->setText(QStringLiteral("0"));
  ingles_.clear();
  T[0]->setFocus();
}

void servbalsas::CommandXPFree2_Click() {
  if (!podegravar()) return;
  common::gravaperguntando(
      rodape_.forSave(kRodape),
      [&](const std::optional<db::LoadedRow>& lido) {
        const GravacaoVerso g = gravaobsverso(common::bnc5(), folha(), Text1->toPlainText(), lido);
        // The remarks stay on screen after saving, so the row just written becomes the loaded
        // state. Otherwise a second save would be compared with the row from before the first.
        if (!g.conflito) rodape_.loaded(kRodape, g.linha);
        return g.conflito;
      },
      [&] { carregaobs(); });
}

void servbalsas::Command1_Click() {
  if (!podeexcluir()) return;
  if (!pergunta(QStringLiteral("Este procedimento Excluirá todos os Iténs Confirme??\r"
                               "Para Excluir Um Unico Item: Dê Duplo click na Grade")))
    return;
  excluifolhaverso(common::bnc5(), folha());
  tela_ = {};
  // The text is cleared below without going through carregaobs, so the remarks state has to be
  // reset here.
  rodape_.opened(kRodape);
  listalinhas();
  Text1->clear();
}

void servbalsas::imprime(const QString& modelo) {
  if (!podeimprimir()) return;
  QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  // Set before the check below, so the pointer is restored on the early return and on an exception
  // as well. The rights check comes earlier and leaves the pointer alone.
  const auto normal = qScopeGuard([] { security::ponteiropadrao(); });
  const EstradaBalsa& e = estrada();
  if (e.ordemlista == 0) return;
  common::limparelatorio();
  common::ReportRequest& r = common::relatorio();
  r.nomerelatorio = modelo;
  // Limits the report to this order, ship and liferaft; both language versions share it and differ
  // only in modelo.
  r.formulaselecao = formulaverso(e.ordemlista, e.numeronavio, e.numerobalsa);
  core::imprimerelatorio();
}

void servbalsas::Command4_Click() { imprime(QStringLiteral("versopor")); }

// The English page names the liferaft too: checklist numbers restart for
// each liferaft, so the checklist number and ship alone would list the
// lines of every liferaft of the ship. A failing print is passed over.
void servbalsas::Command5_Click() {
  ui::resumeNext([&] { imprime(QStringLiteral("versoing")); });
}

}  // namespace marine
