/*
 * Shows and edits the pressure test of the checklist in hand, saves or deletes it, and prints it
 * in two layouts. The boxes are known by index alone: the `t` array holds two times and two names,
 * the `m` array 32 readings in the same order as TestePressao's leitura. Loading puts the stored
 * row in tela_, saving compares against it and then replaces it with the row just written.
 * Printing first fills staging tables for this checklist and holds a lock on them until the report
 * call has returned.
 */
#include "marine/testept.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "common/form_behaviour.h"
#include "common/keys.h"
#include "common/msgxp.h"
#include "common/report_request.h"
#include "common/save_conflict.h"
#include "common/shared.h"
#include "common/text_routines.h"
#include "company/numeros.h"
#include "core/print_entry.h"
#include "marine/egpan/egpan_boxes.h"
#include "marine/egpan/egpan_staging.h"
#include "marine/estrada.h"
#include "marine/pressure_test_record.h"
#include "platform/db/connection.h"
#include "platform/db/staging_lock.h"
#include "platform/numbered_error.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form_builder.h"
#include "platform/ui/keys.h"
#include "platform/ui/step_runner.h"
#include "security/form_frame.h"

namespace marine {
namespace {

// The position in this list is the k used for the boxes of both frames; four captions read alike,
// so a compartment is told apart by index and not by its text.
const char* const kCompartimentos[] = {"Flutuador Superior", "Flutuador Inferior", "Piso 1", "Piso 1", "Piso 1", "Piso 1",
                                       "Rampa Embarque"};

}  // namespace

testept::testept() : ui::FormBase(QStringLiteral("testept")) {
  setWindowTitle(QStringLiteral("Teste de Pressão"));
  ui::FormBuilder b(*this);
  int rotulo = 1;
  // Labels are numbered in order of creation: the first frame takes Label1 to Label10, the second
  // starts at Label11. Adding a caption in between renames those after it.
  auto legenda = [&](QWidget* pai, const char* texto) {
    auto* l = b.add<QLabel>(QStringLiteral("Label%1").arg(rotulo++), pai);
    l->setText(QString::fromUtf8(texto));
    return l;
  };
  auto leitura = [&](int i, QWidget* pai) {
    ui::MaskedEdit* e = b.add(m, i, pai);
    e->setMask(QString());
    e->setMinimumWidth(e->fontMetrics().averageCharWidth() * 8 + 12);
    return e;
  };
  // The first line of each frame: the time, the temperature and the humidity.
  auto cabeca = [&](QGroupBox* quadro, QGridLayout* g, int hora, const char* rotulohora, int temperatura) {
    QLineEdit* e = b.add(t, hora, quadro);
    e->setMinimumWidth(e->fontMetrics().averageCharWidth() * 7 + 12);
    g->addWidget(legenda(quadro, rotulohora), 0, 0);
    g->addWidget(e, 0, 1);
    g->addWidget(legenda(quadro, "Temperatura"), 0, 2);
    g->addWidget(leitura(temperatura, quadro), 0, 3);
    g->addWidget(legenda(quadro, "Umidade Relativa"), 0, 4);
    // Humidity always sits one index after temperature: 0 and 1 at the start, 9 and 10 at the end.
    g->addWidget(leitura(temperatura + 1, quadro), 0, 5);
  };

  Frame1 = b.add<QGroupBox>(QStringLiteral("Frame1"));
  auto* g1 = new QGridLayout(Frame1);
  cabeca(Frame1, g1, 0, "Hora Inicio", 0);
  // The start pressures in two columns: four on the left, three on the right.
  for (int k = 0; k < 7; ++k) {
    // For k = 5 this gives row 2, column 3: the second line of the right-hand group. Each group is
    // a caption and its box, and column 2 stays free between them.
    const int linha = 1 + k % 4, coluna = k < 4 ? 0 : 3;
    g1->addWidget(legenda(Frame1, kCompartimentos[k]), linha, coluna);
    // Start pressures take m[2] to m[8], right after the first temperature and humidity.
    g1->addWidget(leitura(2 + k, Frame1), linha, coluna + 1);
  }

  Frame2 = b.add<QGroupBox>(QStringLiteral("Frame2"));
  auto* g2 = new QGridLayout(Frame2);
  cabeca(Frame2, g2, 1, "Hora Final", 9);
  // One row per compartment, its three boxes seven indexes apart: end pressures from 11,
  // corrections from 18, losses from 25. For k = 2 they are m[13], m[20] and m[27]. The last index
  // is 31, which closes the 32 readings that carrega and Command1_Click move.
  for (int k = 0; k < 7; ++k) {
    g2->addWidget(legenda(Frame2, kCompartimentos[k]), 1 + k, 0);
    g2->addWidget(leitura(11 + k, Frame2), 1 + k, 1);
    g2->addWidget(legenda(Frame2, "Correção"), 1 + k, 2);
    g2->addWidget(leitura(18 + k, Frame2), 1 + k, 3);
    g2->addWidget(legenda(Frame2, "Perda:"), 1 + k, 4);
    g2->addWidget(leitura(25 + k, Frame2), 1 + k, 5);
  }
  // The names go on rows 8 and 9, below the seven compartments, and each box spans the remaining
  // five columns.
  for (int i : {2, 3}) {
    QLineEdit* e = b.add(t, i, Frame2);
    if (i == 2) e->setMaxLength(35);
    e->setMinimumWidth(e->fontMetrics().averageCharWidth() * 24 + 12);
    g2->addWidget(legenda(Frame2, i == 2 ? "Executado Por:" : "Conferido Por:"), 8 + i - 2, 0);
    g2->addWidget(e, 8 + i - 2, 1, 1, 5);
  }

  auto* botoes = new QHBoxLayout;
  b.buttons(botoes, this,
            {{Command1, "Command1", "Salvar", &testept::Command1_Click},
             {Command2, "Command2", "Excluir", &testept::Command2_Click},
             {Command3, "Command3", "Imprimir", &testept::Command3_Click},
             {Command5, "Command5", "Inglês", &testept::Command5_Click},
             {Command4, "Command4", "Fechar", [this] { closeForm(); }}});

  auto* v = new QVBoxLayout(this);
  v->addWidget(Frame1);
  v->addWidget(Frame2);
  v->addLayout(botoes);

  // The order of entry: the start, then each compartment's end pressure,
  // correction and loss, then the names.
  QList<QWidget*> ordem{t[0]};
  for (int i = 0; i <= 8; ++i) ordem << m[i];
  ordem << t[1] << m[9] << m[10];
  // Index order would walk down one column at a time; this goes across instead, so after m[11]
  // come m[18] and m[25], then m[12].
  for (int k = 0; k < 7; ++k) ordem << m[11 + k] << m[18 + k] << m[25 + k];
  ordem << t[2] << t[3];
  for (int i = 1; i < ordem.size(); ++i) setTabOrder(ordem[i - 1], ordem[i]);

  FormBase* f = this;
  for (QLineEdit* e : t) security::frameSelectOnFocus(b, e, ui::FocusSelection::WholeText);
  for (ui::MaskedEdit* e : m) security::frameSelectOnFocus(b, e, ui::FocusSelection::WholeText);
  b.onKeyDown(m, [](int, int& KeyCode, int) { common::navegaseta(KeyCode); });
  b.onKeyPress(t, [f](int, int& KeyAscii) { security::frameKeyPress(*f, KeyAscii); });
  b.onKeyPress(m, [f](int, int& KeyAscii) {
    // The numeric filter runs only on keys that frameKeyPress did not take for itself.
    if (!security::frameKeyPress(*f, KeyAscii)) KeyAscii = common::filtranumero(KeyAscii);
  });
  b.onLostFocus(t, &testept::t_LostFocus);
}

namespace {

// Checklist 12, ship 3, liferaft 45 give "12/3/45". Loading and saving must build this key the
// same way, since it ties the row in tela_ to its test.
QString chaveteste(const EstradaBalsa& e) {
  return QStringLiteral("%1/%2/%3").arg(e.ordemlista).arg(e.numeronavio).arg(e.numerobalsa);
}

}  // namespace

// A test row that could not be added leaves the sheet empty: the save adds it.
void testept::Form_Load() {
  try {
    carrega();
  } catch (const std::exception& e) {
    common::exibemensagem(QStringLiteral("O teste de pressão desta balsa não foi aberto: ") + platform::errorText(e));
  }
}

// Shows the test of the checklist in hand as stored.
void testept::carrega() {
  // Also runs as the reload step of a save, where it replaces everything typed in the boxes with
  // the stored values.
  const EstradaBalsa& e = estrada();
  db::LoadedRow lido;
  const TestePressao p = letestepressao(common::bnc5(), e.ordemlista, e.numeronavio, e.numerobalsa, &lido);
  tela_.loaded(chaveteste(e), lido);
  t[0]->setText(p.horainicio);
  t[1]->setText(p.horafinal);
  t[2]->setText(p.executado);
  t[3]->setText(p.conferido);
  for (int i = 0; i < 32; ++i) m[i]->setText(company::textolocal(p.leitura[size_t(i)]));
}

void testept::t_LostFocus(int Index) {
  QString texto = t[Index]->text();
  QString normal = common::padronizatexto(texto);
  // Only the two times go through horapressao, and only after the general text clean-up; the names
  // stop at the clean-up.
  if (Index <= 1) normal = horapressao(normal);
  t[Index]->setText(normal);
}

void testept::Command1_Click() {
  if (!podegravar()) return;
  QList<QLineEdit*> caixas;
  for (ui::MaskedEdit* e : m) caixas << e;
  // The readings are all parsed before anything is stored; if lecaixas gives no values, the save
  // ends here.
  const std::optional<std::vector<double>> valor = lecaixas(caixas);
  if (!valor) return;
  TestePressao p;
  // Relies on the boxes being read in index order, so that value i lands in leitura[i], the place
  // carrega shows it from.
  std::copy(valor->begin(), valor->end(), p.leitura.begin());
  p.horainicio = t[0]->text();
  p.horafinal = t[1]->text();
  p.executado = t[2]->text();
  p.conferido = t[3]->text();
  const EstradaBalsa& e = estrada();
  // The test loaded takes only what the user changed.
  GravacaoPressao g;
  try {
    // The inner function makes one attempt and returns its conflict, if any; carrega is handed
    // over as the way to reload. A false result ends the click without the "Pronto!!" message. `g`
    // is overwritten by each attempt, so it holds the last one.
    if (!common::gravaperguntando(
            tela_.forSave(chaveteste(e)),
            [&](const std::optional<db::LoadedRow>& lido) {
              g = gravatestepressao(common::bnc5(), e.ordemlista, e.numeronavio, e.numerobalsa, p, lido);
              return g.conflito;
            },
            [&] { carrega(); }))
      return;
  } catch (const std::exception& x) {
    common::exibemensagem(QStringLiteral("O teste de pressão não foi gravado: ") + platform::errorText(x));
    return;
  }
  // From now on the row just written is the one to compare with; keeping the old one would make a
  // second save take the user's own changes for someone else's.
  tela_.loaded(chaveteste(e), g.linha);
  common::exibemensagem(QStringLiteral("Pronto!!"));
}

void testept::Command2_Click() {
  if (!podeexcluir()) return;
  // "No" is the default button, so a stray Enter deletes nothing.
  if (ui::dialogs().msgBox(QStringLiteral("Confirme!!"), ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2,
                           common::shared().titulomsg) != ui::vbYes)
    return;
  const EstradaBalsa& e = estrada();
  try {
    excluitestepressao(common::bnc5(), e.ordemlista, e.numeronavio, e.numerobalsa);
  } catch (const std::exception& x) {
    common::exibemensagem(QStringLiteral("O teste de pressão não foi excluído: ") + platform::errorText(x));
    return;
  }
  // The row is gone, so the loaded copy is dropped before the form closes.
  tela_ = {};
  common::exibemensagem(QStringLiteral("Excluido Agora Saindo!!"));
  closeForm();
}

// Steps 20 to 50 empty the staging tables, 60 to 90 fill them; a failing
// procedure is reported by executaprocedure and the next step runs.
bool testept::RELPT() {
  const EstradaBalsa& e = estrada();
  ui::StepRunner r;
  // These numbers serve only to name the step in the error message: the third step is reported as
  // 40.
  int numero = 20;
  for (auto& passo : passosestagio({QStringLiteral("TESTE DE PRESSAO"), QStringLiteral("EXPORTA_TESTE")}, e.ordemlista,
                                   e.numeronavio, e.numerobalsa)) {
    r.step(numero, std::move(passo));
    numero += 10;
  }
  return r.run([](int passo, const platform::NumberedError& x) {
    ui::dialogs().msgBox(QStringLiteral("ERRO %1 NA LINHA %2 - %3").arg(x.number()).arg(passo).arg(platform::errorText(x)),
                         ui::vbExclamation | ui::vbOKOnly, QStringLiteral("RELPT"));
    // An error that reaches this handler stops the run, and imprime prints only when RELPT returns
    // true.
    return ui::StepRunner::stop();
  });
}

// A staging table that could not be emptied could hold another
// checklist's rows: nothing is printed then.
void testept::imprime(const QString& modelo) {
  if (!podeimprimir()) return;
  const EstradaBalsa& e = estrada();
  if (e.ordemlista == 0) return;
  // Taken before the tables are emptied and held until this function returns, so filling and
  // printing fall under one lock. Released in between, another station's rows could end up in this
  // report.
  db::StagingLock trava(*db::connections().database());
  common::relatorio().nomerelatorio = modelo;
  if (!RELPT()) return;
  // For checklist 1234 the formula ends in "= 1234", which limits the report to that checklist.
  common::relatorio().formulaselecao = QStringLiteral("{LISTA DE VERIFICAÇÃO.ordem} = %1").arg(e.ordemlista);
  core::imprimerelatorio();
}

// Both print buttons stage the same data and differ only in the report layout they name.
void testept::Command3_Click() { imprime(QStringLiteral("relptpor")); }

void testept::Command5_Click() { imprime(QStringLiteral("relpting")); }

}  // namespace marine
