/*
 * Builds and runs the form that records the workshop tests of the checklist in hand: yes/no
 * questions, float readings, names and notes. The ship, liferaft and checklist come from
 * `estrada()`, read afresh by each action. Loading reads the stored row, shows it and hands it to
 * `tela_`; saving collects the boxes into a `TestesBalsa` and writes it against the row that
 * `tela_` holds, so a load or save must be followed by `tela_.loaded` with the same key. Printing
 * copies the tests into staging tables under a lock and then asks for the report.
 */
#include "marine/egpan/egpan.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>

#include "common/form_behaviour.h"
#include "common/host_services.h"
#include "common/keys.h"
#include "common/msgxp.h"
#include "common/report_request.h"
#include "common/save_conflict.h"
#include "common/shared.h"
#include "common/text_routines.h"
#include "company/numeros.h"
#include "core/print_entry.h"
#include "marine/egpan/egpan_boxes.h"
#include "marine/egpan_record.h"
#include "marine/egpan/egpan_staging.h"
#include "marine/estrada.h"
#include "platform/db/connection.h"
#include "platform/db/staging_lock.h"
#include "platform/numbered_error.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form_builder.h"
#include "platform/ui/keys.h"
#include "platform/ui/resume_next.h"
#include "security/form_frame.h"

namespace marine {
namespace {

// The caption of the notes frame states this same 250, so the two must change together.
constexpr int kLimiteObs = 250;
constexpr int kLimiteNome = 35;

// The yes/no questions: the frame they stand in, their caption and their
// "Sim" and "Não" buttons.
struct Pergunta {
  // Index into `quadros` and `grades`: 0 filling, 1 over-pressure, 2 seam, 3 Turkish test.
  int quadro;
  const char* legenda;
  // Indexes into `OP`. They follow no pattern: "Sim" is 0 in the first question but 3, above its
  // "Não", in the second, so code must take them from here and not compute them.
  int sim, nao;
};
// The order is a contract with `mostra`, whose array of stored answers is matched to these rows by
// position. It also sets the place of each question in its frame and the number of its group box.
constexpr Pergunta kPerguntas[] = {{0, "Executado?", 0, 1},
                                   {0, "Executado Satisfatoriamente?", 3, 2},
                                   {1, "Executado?", 7, 6},
                                   {1, "Rachaduras", 5, 4},
                                   {1, "Vazamento/Costura", 9, 8},
                                   {2, "Executado?", 13, 12},
                                   {2, "Executado Satisfatoriamente?", 11, 10},
                                   {3, "Executado?", 17, 16},
                                   {3, "Executado Satisfatoriamente?", 15, 14}};

// Each test's executed-by and verified-by boxes; only the filling test
// limits its verified-by box.
struct Nomes {
  // Indexes into `t`, whose row in the table below is the test's index in `quadros`.
  int executado, conferido;
  bool limitaconferido;
  const char* rotuloconferido;
};
constexpr Nomes kNomes[] = {{0, 1, true, "Conferido por:"},
                            {3, 2, false, "Conferido por:"},
                            {11, 10, false, "Conferido por"},
                            {5, 4, false, "Conferido por"}};

// A missing value is shown as an empty box, which keeps it apart from a stored 0.
QString textoopcional(const std::optional<double>& v) { return v ? company::textolocal(*v) : QString(); }

// Names the checklist the loaded row belongs to: order 12 of ship 3, liferaft 7 gives "12/3/7".
// The slashes keep 1/23/7 and 12/3/7 from becoming the same key.
QString chavetestes(const EstradaBalsa& e) {
  return QStringLiteral("%1/%2/%3").arg(e.ordemlista).arg(e.numeronavio).arg(e.numerobalsa);
}

}  // namespace

// Creates the widgets first, then the layouts, the tab order and last the event handlers, because
// the handlers are attached to whole arrays (`t`, `m`) that must be filled by then. Object names
// carry running numbers, so the order of creation decides which widget gets which name.
egpan::egpan() : ui::FormBase(QStringLiteral("egpan")) {
  setWindowTitle(QStringLiteral("Teste de EG/PAN/CP/Teste Turco"));
  ui::FormBuilder b(*this);
  gr = b.add<QGroupBox>(QStringLiteral("gr"));
  QGroupBox* quadros[4];
  QGridLayout* grades[4];
  const char* const titulos[] = {"Teste de Enchimento:", "Teste de Sobrepressão", "Teste de Costura (CP)", "TesteTurco"};
  for (int i = 0; i < 4; ++i) {
    quadros[i] = b.add<QGroupBox>(QStringLiteral("Frame%1").arg(i + 1), gr);
    quadros[i]->setTitle(QString::fromUtf8(titulos[i]));
    grades[i] = new QGridLayout(quadros[i]);
    grades[i]->setContentsMargins(6, 2, 6, 4);
    grades[i]->setVerticalSpacing(2);
  }

  // The questions: two in a row, the over-pressure's "Executado?" alone on top.
  int linha[4] = {0, 0, 0, 0}, coluna[4] = {0, 0, 0, 0};
  int grupo = 0;
  for (const Pergunta& p : kPerguntas) {
    // Each question has a group box of its own because radio buttons exclude each other among
    // those of one parent; a shared box would allow one answer for all its questions. The nine
    // boxes are named Frame5 to Frame13.
    auto* g = b.add<QGroupBox>(QStringLiteral("Frame%1").arg(5 + grupo++), quadros[p.quadro]);
    g->setTitle(QString::fromUtf8(p.legenda));
    auto* h = new QHBoxLayout(g);
    h->setContentsMargins(6, 0, 6, 0);
    for (int i : {p.sim, p.nao}) {
      QRadioButton* r = b.add(OP, i, g);
      r->setText(i == p.sim ? QStringLiteral("Sim") : QStringLiteral("Não"));
      h->addWidget(r);
    }
    h->addStretch();
    // Picked out by its frame and its "Sim" button, 7; renumbering that button in `kPerguntas`
    // means changing it here too.
    const bool sozinha = p.quadro == 1 && p.sim == 7;
    grades[p.quadro]->addWidget(g, linha[p.quadro], coluna[p.quadro], 1, sozinha ? 2 : 1);
    if (sozinha) {
      // The lone question takes row 0 and the floats' panel row 1, so the next two questions share
      // row 2. `linha[1]` then ends at 3, while the other frames, with one row of questions, end
      // at 1.
      linha[1] = 2;  // the floats' panel comes between
    } else if (++coluna[p.quadro] == 2) {
      coluna[p.quadro] = 0;
      ++linha[p.quadro];
    }
  }

  // The floats' panel: the upper and the lower float at the start, at the
  // end and their difference.
  auto* flutuadores = b.add<QGroupBox>(QStringLiteral("Frame14"), quadros[1]);
  flutuadores->setTitle(QStringLiteral("Flutuadores"));
  auto* gf = new QGridLayout(flutuadores);
  gf->setContentsMargins(6, 2, 6, 4);
  gf->setVerticalSpacing(2);
  // Shared by every `legenda` call through the reference capture: the floats' panel uses Label1 to
  // Label5, so the first name caption is Label6.
  int rotulo = 1;
  auto legenda = [&](QWidget* pai, const char* texto) {
    auto* l = b.add<QLabel>(QStringLiteral("Label%1").arg(rotulo++), pai);
    l->setText(QString::fromUtf8(texto));
    return l;
  };
  const char* const colunas[] = {"Inicio", "Final:", "Diferença:"};
  for (int c = 0; c < 3; ++c) gf->addWidget(legenda(flutuadores, colunas[c]), 0, c + 1);
  // One row per float: the first two numbers index `m`, the third indexes `t`. For the lower float
  // that is m(2), m(3) and t(9).
  const int caixas[2][3] = {{0, 1, 8}, {2, 3, 9}};
  const char* const linhas[] = {"Superior:", "Inferior:"};
  for (int l = 0; l < 2; ++l) {
    gf->addWidget(legenda(flutuadores, linhas[l]), l + 1, 0);
    for (int c = 0; c < 3; ++c) {
      QLineEdit* e = c < 2 ? static_cast<QLineEdit*>(b.add(m, caixas[l][c], flutuadores)) : b.add(t, caixas[l][c], flutuadores);
      e->setMinimumWidth(e->fontMetrics().averageCharWidth() * 10 + 12);
      gf->addWidget(e, l + 1, c + 1);
    }
  }
  // With no mask the boxes take free text; what can be typed is held to numbers by the key press
  // filter set further down.
  for (ui::MaskedEdit* e : m) e->setMask(QString());
  grades[1]->addWidget(flutuadores, 1, 0, 1, 2);

  // The names under each test's questions.
  for (int q = 0; q < 4; ++q) {
    const Nomes& n = kNomes[q];
    auto* nomes = new QHBoxLayout;
    for (int i : {n.executado, n.conferido}) {
      nomes->addWidget(legenda(quadros[q], i == n.executado ? "Executado por:" : n.rotuloconferido));
      QLineEdit* e = b.add(t, i, quadros[q]);
      if (i == n.executado || n.limitaconferido) e->setMaxLength(kLimiteNome);
      e->setMinimumWidth(e->fontMetrics().averageCharWidth() * 24 + 12);
      nomes->addWidget(e, 1);
    }
    // The row after the last question: 2 in the frames with one row of questions, 4 in the
    // over-pressure frame.
    grades[q]->addLayout(nomes, linha[q] + 1, 0, 1, 2);
  }

  auto* quadroobs = b.add<QGroupBox>(QStringLiteral("Frame18"), gr);
  quadroobs->setTitle(QStringLiteral("Obs (250 digitos)"));
  t12 = b.add<QPlainTextEdit>(QStringLiteral("t(12)"), quadroobs);
  t12->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  t12->setFixedHeight(std::max(t12->fontMetrics().lineSpacing() * 3 + 10, t12->minimumSizeHint().height()));
  // A plain text edit has no length limit of its own, so the text is cut after each change, pasted
  // or loaded text included. `setPlainText` raises this signal again, but the second pass finds
  // exactly 250 characters and stops.
  connect(t12, &QPlainTextEdit::textChanged, this, [this] {
    const QString texto = t12->toPlainText();
    if (texto.size() > kLimiteObs) t12->setPlainText(texto.left(kLimiteObs));
  });
  auto* vobs = new QVBoxLayout(quadroobs);
  vobs->setContentsMargins(6, 2, 6, 4);
  vobs->addWidget(t12);

  auto botao = [&](const char* nome, const char* texto) {
    auto* p = b.add<QPushButton>(QString::fromLatin1(nome), gr);
    p->setText(QString::fromUtf8(texto));
    return p;
  };
  Command1 = botao("Command1", "Salvar");
  Command2 = botao("Command2", "Excluir");
  Command4 = botao("Command4", "Imprimir");
  Command5 = botao("Command5", "Inglês");
  Command3 = botao("Command3", "Fechar");
  auto* botoes = new QHBoxLayout;
  for (QPushButton* p : {Command1, Command2, Command4, Command5, Command3}) botoes->addWidget(p);

  // Two columns: filling and over-pressure at the left, the seam, the
  // Turkish test and the notes at the right; the buttons under both.
  auto* v = new QGridLayout(gr);
  v->setContentsMargins(6, 4, 6, 4);
  v->setVerticalSpacing(2);
  v->addWidget(quadros[0], 0, 0);
  v->addWidget(quadros[1], 1, 0, 3, 1);
  v->addWidget(quadros[2], 0, 1);
  v->addWidget(quadros[3], 1, 1);
  v->addWidget(quadroobs, 2, 1);
  v->setRowStretch(3, 1);
  v->addLayout(botoes, 4, 0, 1, 2);
  auto* tudo = new QHBoxLayout(this);
  tudo->setContentsMargins(4, 2, 4, 2);
  tudo->addStretch();
  tudo->addWidget(gr);
  tudo->addStretch();

  // The order of entry.
  QList<QWidget*> ordem;
  // The tab order is chained from this list pair by pair, so a place in the list is a place in the
  // order. The radio buttons come after the command buttons, and the Turkish test's names t(4) and
  // t(5) close it.
  for (int i : {0, 1}) ordem << t[i];
  ordem << m[0] << m[1] << t[8] << m[2] << m[3] << t[9];
  for (int i : {3, 2, 11, 10}) ordem << t[i];
  ordem << t12 << Command5 << Command4 << Command3 << Command2 << Command1;
  for (QRadioButton* r : OP) ordem << r;
  ordem << t[4] << t[5];
  for (int i = 1; i < ordem.size(); ++i) setTabOrder(ordem[i - 1], ordem[i]);

  for (QLineEdit* e : t) security::frameSelectOnFocus(b, e);
  for (ui::MaskedEdit* e : m) security::frameSelectOnFocus(b, e);
  b.onKeyDown(t, [](int, int& KeyCode, int) { common::navegaseta(KeyCode); });
  b.onKeyDown(m, [](int, int& KeyCode, int) { common::navegaseta(KeyCode); });
  // Enter moves on to the next box as Tab does. Zeroing the key swallows it, so in the notes it
  // starts no new line.
  const auto enter = [](int& KeyAscii) {
    if (KeyAscii != ui::vbKeyReturn) return;
    common::enviatecla(ui::vbKeyTab, true);
    KeyAscii = 0;
  };
  b.onKeyPress(t, [enter](int, int& KeyAscii) { enter(KeyAscii); });
  b.onKeyPress(t12, [enter](int& KeyAscii) { enter(KeyAscii); });
  b.onKeyPress(m, [enter](int, int& KeyAscii) {
    // The filter goes first and its result is what `enter` tests, so Enter moves on only if the
    // filter lets it through.
    KeyAscii = common::filtranumero(KeyAscii);
    enter(KeyAscii);
  });
  b.onLostFocus(m, &egpan::m_LostFocus);
  b.onClick(Command1, &egpan::Command1_Click);
  b.onClick(Command2, &egpan::Command2_Click);
  b.onClick(Command3, [this] { closeForm(); });
  b.onClick(Command4, &egpan::Command4_Click);
  b.onClick(Command5, &egpan::Command5_Click);
  resize(1000, 690);
}

// The screen is emptied before reading because `carrega` shows nothing when the read throws: the
// boxes then stay blank and `tela_` is given no row.
void egpan::Form_Load() {
  common::limpatela(*this);
  t12->clear();
  // A test row that could not be added leaves the sheet empty: the save adds it.
  try {
    carrega();
  } catch (const std::exception& e) {
    common::exibemensagem(QStringLiteral("O teste de EG/PAN/CP desta balsa não foi aberto: ") + platform::errorText(e));
  }
}

// Shows the tests of the checklist in hand as stored.
void egpan::carrega() {
  const EstradaBalsa& e = estrada();
  db::LoadedRow lido;
  // `letestes` fills `lido` while the argument is evaluated, so the row kept for the save comes
  // from the same read as the values shown.
  mostra(letestes(common::bnc5(), e.ordemlista, e.numeronavio, e.numerobalsa, &lido));
  tela_.loaded(chavetestes(e), lido);
}

// Puts one record on the screen, with the same box numbers that `Command1_Click` reads back; a
// change to one needs the same change in the other.
void egpan::mostra(const TestesBalsa& x) {
  const bool sim[] = {x.enchimento, x.enchimentook, x.sobrepressao, x.rachaduras, x.vazamento,
                      x.costura,    x.costuraok,    x.turco,        x.turcook};
  // A "no" is shown by checking "Não", which also unchecks "Sim" beside it. The save reads just
  // the "Sim" buttons, so a question with neither checked counts as no.
  for (size_t i = 0; i < std::size(kPerguntas); ++i) OP[sim[i] ? kPerguntas[i].sim : kPerguntas[i].nao]->setChecked(true);
  const std::pair<int, QString> nomes[] = {
      {0, x.porenchimento}, {1, x.conferidoenchimento}, {3, x.porsobrepressao}, {2, x.conferidosobrepressao},
      {11, x.porcostura},   {10, x.conferidocostura},   {5, x.porturco},        {4, x.conferidoturco}};
  for (const auto& [i, texto] : nomes) t[i]->setText(texto);
  t12->setPlainText(x.obs);
  m[0]->setText(company::textolocal(x.superiorinicio));
  m[2]->setText(company::textolocal(x.inferiorinicio));
  m[1]->setText(textoopcional(x.superiorfinal));
  m[3]->setText(textoopcional(x.inferiorfinal));
  t[8]->setText(textoopcional(x.diferencainicio));
  t[9]->setText(textoopcional(x.diferencafinal));
}

// Hides the main toolbar at each activation; `Form_QueryUnload` is its counterpart.
void egpan::Form_Activate() {
  common::ajudageral(windowTitle());
  common::barraprincipal(false);
}

// The main toolbar comes back when the form closes.
void egpan::Form_QueryUnload(int&, int) { common::barraprincipal(true); }

// Leaving a lower float's box gives the pair's difference.
void egpan::m_LostFocus(int Index) {
  if (Index != 2 && Index != 3) return;
  // The pairs are by moment, not by float: box 2 goes with box 0 (both at the start) and fills
  // t(8), box 3 with box 1 (both at the end) and fills t(9).
  const int superior = Index == 2 ? 0 : 1;
  const std::optional<double> s = company::numerolocal(m[superior]->text());
  const std::optional<double> i = company::numerolocal(m[Index]->text());
  // When either text is not a number, the difference already in the box stays.
  if (!s || !i) return;
  if (const std::optional<QString> d = diferencaflutuador(*s, *i)) t[Index == 2 ? 8 : 9]->setText(*d);
}

// Nothing reaches the database until permission and the number check have passed; a refusal or a
// failed write leaves the screen as typed.
void egpan::Command1_Click() {
  if (!podegravar()) return;
  // The end readings and the differences may be left blank and become 0. The start readings m(0)
  // and m(2) are not filled in, so a blank one goes to `lecaixas` as it is.
  for (QLineEdit* c : {t[8], t[9], static_cast<QLineEdit*>(m[1]), static_cast<QLineEdit*>(m[3])})
    if (c->text().isEmpty()) c->setText(QStringLiteral("0"));
  // The values come back in the order of this list, which is neither the order on screen nor that
  // of the indexes: `(*valor)[2]` is t(8) and `(*valor)[3]` is m(1).
  const std::optional<std::vector<double>> valor = lecaixas({m[0], m[2], t[8], m[1], m[3], t[9]});
  if (!valor) return;
  TestesBalsa x;
  x.enchimento = OP[0]->isChecked();
  x.enchimentook = OP[3]->isChecked();
  x.porenchimento = t[0]->text();
  x.conferidoenchimento = t[1]->text();
  x.sobrepressao = OP[7]->isChecked();
  x.superiorinicio = (*valor)[0];
  x.inferiorinicio = (*valor)[1];
  x.diferencainicio = (*valor)[2];
  x.superiorfinal = (*valor)[3];
  x.inferiorfinal = (*valor)[4];
  x.diferencafinal = (*valor)[5];
  x.rachaduras = OP[5]->isChecked();
  x.vazamento = OP[9]->isChecked();
  x.porsobrepressao = t[3]->text();
  x.conferidosobrepressao = t[2]->text();
  x.costura = OP[13]->isChecked();
  x.costuraok = OP[11]->isChecked();
  x.porcostura = t[11]->text();
  x.conferidocostura = t[10]->text();
  x.obs = t12->toPlainText();
  x.turco = OP[17]->isChecked();
  x.turcook = OP[15]->isChecked();
  x.porturco = t[5]->text();
  x.conferidoturco = t[4]->text();
  const EstradaBalsa& e = estrada();
  // The tests loaded take only what the user changed.
  GravacaoTestes g;
  try {
    if (!common::gravaperguntando(
            tela_.forSave(chavetestes(e)),
            [&](const std::optional<db::LoadedRow>& lido) {
              g = gravatestes(common::bnc5(), e.ordemlista, e.numeronavio, e.numerobalsa, x, lido);
              // Handing back the conflict tells `gravaperguntando` whether the write went through;
              // the last callback reloads the stored tests over the screen.
              return g.conflito;
            },
            [&] { carrega(); }))
      return;
  } catch (const std::exception& y) {
    common::exibemensagem(QStringLiteral("O teste de EG/PAN/CP não foi gravado: ") + platform::errorText(y));
    return;
  }
  // From here on the written row is the one a second save compares with; keeping the older one
  // would make the user's own save look like another's change.
  tela_.loaded(chavetestes(e), g.linha);
  common::exibemensagem(QStringLiteral("Pronto!!"));
}

// Ends silently when the checklist has no tests row, before permission or confirmation is asked.
// "No" is the default button, so a stray Enter deletes nothing.
void egpan::Command2_Click() {
  const EstradaBalsa& e = estrada();
  if (!existetestes(common::bnc5(), e.ordemlista, e.numeronavio, e.numerobalsa)) return;
  if (!podeexcluir()) return;
  if (ui::dialogs().msgBox(QStringLiteral("Confirme!!"), ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2,
                           common::shared().titulomsg) != ui::vbYes)
    return;
  try {
    excluitestes(common::bnc5(), e.ordemlista, e.numeronavio, e.numerobalsa);
  } catch (const std::exception& x) {
    common::exibemensagem(QStringLiteral("O teste de EG/PAN/CP não foi excluído: ") + platform::errorText(x));
    return;
  }
  // The row is gone, so it must not remain as the loaded one.
  tela_ = {};
  common::exibemensagem(QStringLiteral("Excluido!!"));
  closeForm();
}

// A failing delete ends the staging; the print goes on with what the
// staging tables hold.
void egpan::RELEG() {
  const EstradaBalsa& e = estrada();
  for (const auto& passo : passosestagio({QStringLiteral("TESTES EGPANCP"), QStringLiteral("EXPORTA_EGPANCP")}, e.ordemlista,
                                         e.numeronavio, e.numerobalsa))
    passo();
}

// Every step goes on after a failure of the one before.
void egpan::imprime(const QString& modelo, const QString& formula) {
  if (!podeimprimir()) return;
  if (estrada().ordemlista == 0) return;
  // Held until the function returns, so it covers both the filling of the staging tables and the
  // print call that follows. Taking it after `RELEG` would let another print's rows mix with
  // these.
  db::StagingLock trava(*db::connections().database());
  // Empties the shared report request before the model and the formula are put in it.
  common::limparelatorio();
  common::relatorio().nomerelatorio = modelo;
  ui::resumeNext([&] { RELEG(); });
  common::relatorio().formulaselecao = formula;
  core::imprimerelatorio();
}

void egpan::Command4_Click() {
  const EstradaBalsa& e = estrada();
  // The formula limits the report to one checklist: for order 12, ship 3 and liferaft 7 it ends in
  // "= 12", "= 3" and "= 7" in that order, as the `arg` calls fill %1, %2 and %3.
  imprime(QStringLiteral("relegpor"),
          QStringLiteral("{LISTA DE VERIFICAÇÃO.ordem} = %1 and {LISTA DE VERIFICAÇÃO.navio} = %2 and "
                         "{LISTA DE VERIFICAÇÃO.balsa} = %3")
              .arg(e.ordemlista)
              .arg(e.numeronavio)
              .arg(e.numerobalsa));
}

void egpan::Command5_Click() {
  imprime(QStringLiteral("releging"), QStringLiteral("{LISTA DE VERIFICAÇÃO.ordem} = %1").arg(estrada().ordemlista));
}

}  // namespace marine
