// The identification sheet's norms: the chain manufacturer, project code,
// norm that fills the extinguishing capacity and the pressures, the button
// that opens the norm's PDF, and the panel that explains the next test.

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/form_behaviour.h"
#include "common/keys.h"
#include "common/msgxp.h"
#include "company/numeros.h"
#include "core/startup_state.h"
#include "platform/db/connection.h"
#include "platform/db/values.h"
#include "platform/numbered_error.h"
#include "platform/ui/form_builder.h"
#include "platform/ui/keys.h"
#include "platform/ui/resume_next.h"
#include "platform/ui/shell.h"
#include "platform/ui/widgets/floating_panel.h"
#include "platform/ui/widgets/masked_edit.h"
#include "workshop/identifica/identifica.h"
#include "workshop/norm_record.h"

namespace workshop {
namespace {

// Builds the norm controls, connects their events and runs a chain of three lists in which leaving
// one fills the next. Manufacturer gives project codes, project code gives norms, and the norm
// fills the capacity in t[21] and the pressures in m. The lookups also depend on the type in t[6]
// and the capacity in t[7], so these must be filled first. The three chosen texts together also
// find the document that the norm button opens.
const db::Connection& bnc4() { return db::connections().get(common::chave::BNC4); }

// The help panel's labels, Label11 to Label21.
const char* const kAjuda[] = {
    "Como é Feito o Calculo do proximo teste?",
    "O Calculo é feito levando-se em consideração os seguintes dados: DATA DO ÚLTIMO TESTE (MES/ANO) + PERÍODO DE TESTE (VER "
    "NO CADASTRO DE SERVIÇOS) RELACIONADO COM O MÊS DA PREVISAO DE SAÍDA.",
    "Ex: mês e ano de Último Teste: 02/2004 (o sistema acrescenta o dia 01 na data (01/02/2004) e soma o Período de teste "
    "(normalmente 1825 dias correspondentes a 5 anos) = 31/01/2009",
    "Observe que o mês do teste mudou de mes 02 para o mes 01 porque? porque se a ideia é fazer o teste a cada cinco anos de "
    "01/02/2004 a 01/02/2009 teremos entao 5 anos e 1 dia e nao somente 5 anos.",
    "Caso vc não coloque o mês do Último Teste o programa utilizará o mês e ano da previsão de saída para realizar o cálculo "
    "(VER PREVISÃO DE SAÍDA EM ORDEM DE RETIRADA)",
    "Caso vc deseje manter o mês de teste o mesmo mês de Último Teste ajuste o Peréodo de Teste (no cadastro de serviços) para "
    "1845 dias, este valor fará o cálculo correto.",
    "NÃO ENTENDEU AINDA?",
    "VEJA NO CADASTRO DE SERVIÇOS O PERIODO DE TESTE DE UM EQUIPAMENTO EX: VER IMAGEM.",
    "NUNCA SE ESQUEÇA QUE DE MARÇO DE UM ANO A MARÇO DE OUTRO ANO (uma vez que vc não especificou o dia) TEMOS 13 MESES E NAO "
    "12 SE VC QUIZER \"ENGANAR O SISTEMA\" ACRESENTE DIAS NO PERIODO DO TESTE.",
    "A Previsão de Saída também influencia quando vc não indica o mês do Último Teste: O SISTEMA USA O MÊS DA PREVISÃO DE SAÍDA "
    "PARA FAZER O CÁLCULO. (VER ORDEM DE RETIRADA)",
    "Caso o cálculo esteja errado o problema esta sendo causado por algums destes valores configurados erradamente (NADA NA "
    "VIDA ACONTECE POR ACASO)",
};

// A null becomes an empty text, so a missing value is not shown as zero.
QString textonumero(const QVariant& v) { return db::isNull(v) ? QString() : company::textolocal(db::toDouble(v)); }

}  // namespace

void identifica::montatestenormas(ui::FormBuilder& b) {
  auto* iniciais = control(QStringLiteral("fr(0)"));
  // The cast is unchecked: fr(0) must already exist and carry a grid layout when this runs. The
  // row count is read once, before anything is added, so both buttons land on the same new row.
  auto* g = static_cast<QGridLayout*>(iniciais->layout());
  const int linha = g->rowCount();
  CommandXPFree5 = b.add<QPushButton>(QStringLiteral("CommandXPFree5"), iniciais);
  CommandXPFree5->setText(QStringLiteral("Norma"));
  g->addWidget(CommandXPFree5, linha, 0);
  CommandXPFree4 = b.add<QPushButton>(QStringLiteral("CommandXPFree4"), iniciais);
  CommandXPFree4->setText(QStringLiteral("Preste Atenção a estes dados Antes de Ligar para o suporte"));
  g->addWidget(CommandXPFree4, linha, 1, 1, 2);

  ajudateste = b.add<ui::FloatingPanel>(QStringLiteral("ajudateste"), this);
  ajudateste->setCaption(QStringLiteral("O Calculo do proximo Teste nao esta condizente"));
  auto* v = new QVBoxLayout(ajudateste);
  // The names follow the order of kAjuda: eleven texts starting at 11 end at Label21. Inserting a
  // text renames the labels after it.
  int n = 11;
  for (const char* texto : kAjuda) {
    auto* l = b.add<QLabel>(QStringLiteral("Label%1").arg(n++), ajudateste);
    l->setText(QString::fromUtf8(texto));
    l->setWordWrap(true);
    v->addWidget(l);
  }
  v->addWidget(b.add<QLabel>(QStringLiteral("Picture1"), ajudateste));
  Command4 = b.add<QPushButton>(QStringLiteral("Command4"), ajudateste);
  Command4->setText(QStringLiteral("X"));
  v->addWidget(Command4, 0, Qt::AlignRight);
  ajudateste->resize(720, 520);
  ajudateste->hide();

  b.onGotFocus(m, &identifica::m_GotFocus);
  b.onKeyDown(m, &identifica::m_KeyDown);
  b.onKeyPress(m, &identifica::m_KeyPress);
  b.onLostFocus(m, &identifica::m_LostFocus);
  // Enter moves on; Esc hides the panel of the materials used.
  for (QComboBox* c : {Combo1, Combo2, Combo3})
    b.onKeyPress(c, [this](int& KeyAscii) {
      // Enter becomes a Tab, so it leaves the list and thereby runs the same LostFocus lookup as a
      // mouse click elsewhere.
      if (KeyAscii == ui::vbKeyReturn) {
        common::enviatecla(ui::vbKeyTab, true);
      } else if (KeyAscii == ui::vbKeyEscape) {
        vbActiveContainer1->hide();
        KeyAscii = 0;
      }
    });
  b.onLostFocus(Combo1, &identifica::Combo1_LostFocus);
  b.onLostFocus(Combo2, &identifica::Combo2_LostFocus);
  b.onLostFocus(Combo3, &identifica::Combo3_LostFocus);
  b.onClick(CommandXPFree5, &identifica::CommandXPFree5_Click);
  b.onClick(CommandXPFree4, &identifica::CommandXPFree4_Click);
  b.onClick(Command4, [this] { ajudateste->hide(); });
}

void identifica::Combo1_LostFocus() {
  // Without a manufacturer the later choices and the capacity have no basis and are emptied. The
  // pressures in m keep their values.
  if (Combo1->currentText().isEmpty()) {
    Combo2->clear();
    Combo3->clear();
    t[21]->clear();
    return;
  }
  QStringList projetos;
  // a failed lookup finds no project code: the list keeps its first entry
  ui::resumeNext(
      [&] { projetos = projetosdanorma(bnc4(), Combo1->currentText(), t[6]->text(), company::numerolocal(t[7]->text())); });
  Combo2->clear();
  // The first entry is the project code of the current row of unidades, or blank when there is no
  // current row. With "A" stored and "B" and "C" found, the list is A, B, C and A is selected,
  // replacing whatever was chosen before. Combo3 is not refilled until Combo2 is left.
  Combo2->addItem(unidades.isOpen() && !unidades.eof() && !unidades.bof() ? unidades["CODIGO PROJETO"].text() : QString());
  Combo2->addItems(projetos);
  Combo2->setCurrentIndex(0);
}

void identifica::Combo2_LostFocus() {
  if (Combo2->currentText().isEmpty()) {
    Combo3->clear();
    return;
  }
  QStringList normas;
  // a failed lookup finds no norm: the list keeps its first entry
  ui::resumeNext([&] {
    normas =
        normasdoprojeto(bnc4(), Combo1->currentText(), t[6]->text(), company::numerolocal(t[7]->text()), Combo2->currentText());
  });
  Combo3->clear();
  Combo3->addItem(unidades.isOpen() && !unidades.eof() && !unidades.bof() ? unidades["NORMA"].text() : QString());
  Combo3->addItems(normas);
  // Unlike the project code, no norm is preselected. Combo3_LostFocus returns at once on an empty
  // text, so merely passing through the lists does not overwrite pressures already typed; the user
  // has to pick a norm.
  Combo3->setCurrentIndex(-1);
}

void identifica::Combo3_LostFocus() {
  if (Combo3->currentText().isEmpty()) return;
  std::optional<ValoresNorma> v;
  // a failed lookup finds no norm, which the user is told below
  ui::resumeNext([&] {
    v = valoresnorma(bnc4(), Combo1->currentText(), Combo2->currentText(), t[6]->text(), company::numerolocal(t[7]->text()),
                     Combo3->currentText());
  });
  // Cleared before the result is tested, so that a norm that is not found does not leave the
  // previous norm's working pressure and capacity on the sheet.
  m[0]->setText(QString());
  t[21]->clear();
  if (!v) {
    common::exibemensagem(
        QStringLiteral("Não Foram Encontradas Normas Cadastradas para este tipo de Equipamento Então Você terá que completar as "
                       "pressoes de teste e trabalho Manualmente!!"));
    return;
  }
  t[21]->setText(db::toText(v->capextintora));
  m[0]->setText(textonumero(v->ptrabalho));
  // With ch[10] unchecked both test pressures become 0, whatever the norm says; the working
  // pressure and capacity filled above stay.
  if (!ch[10]->isChecked()) {
    m[5]->setText(QStringLiteral("0"));
    m[6]->setText(QStringLiteral("0"));
    return;
  }
  // A null test pressure is written as 0, whereas a null working pressure leaves m[0] empty.
  const QString teste = db::isNull(v->pteste) ? QStringLiteral("0") : textonumero(v->pteste);
  const QString tipo = t[6]->text();
  // The type decides which box takes the test pressure: "CO2" fills m[5], any type outside these
  // three fills m[6], and the other box is not touched. The comparison is exact, so "co2" in lower
  // case would go to m[6].
  if (tipo == QLatin1String("CO2") || tipo == QLatin1String("N2") || tipo == QLatin1String("AMP"))
    m[5]->setText(teste);
  else
    m[6]->setText(teste);
}

void identifica::CommandXPFree5_Click() {
  // There are two levels of absence: an empty optional ends the click without a word, while a
  // value that is null gets the message below. A failed lookup is reported here, unlike in the
  // list handlers.
  std::optional<QVariant> arquivo;
  try {
    arquivo = arquivonorma(bnc4(), Combo1->currentText(), Combo2->currentText(), Combo3->currentText());
  } catch (const std::exception& e) {
    common::exibemensagem(platform::errorText(e));
    return;
  }
  if (!arquivo) return;
  const core::StartupState& st = core::startup();
  // Only a copy the norms register made is opened: a stored path that left
  // the norms' folder, or no longer names a file, is not followed.
  const QString caminho = db::toText(*arquivo);
  if (db::isNull(*arquivo) || !pdfnapasta(caminho, pastanormas(st.pastadados, st.pastadocumentos))) {
    common::exibemensagem(QStringLiteral("Arquivo de Norma não vinculado!!"));
    return;
  }
  ui::shell().openDocument(caminho);
}

void identifica::CommandXPFree4_Click() {
  // Centres the panel over the sheet, but never at a negative position. At its initial width of
  // 720, a sheet 1000 wide puts it at 140; one 600 wide would give -60, which becomes 0 and keeps
  // the left edge in view.
  ajudateste->move(qMax(0, width() / 2 - ajudateste->width() / 2), qMax(0, height() / 2 - ajudateste->height() / 2));
  ajudateste->show();
  // The panel is a child of the sheet, so it is raised to lie above the sheet's other controls.
  ajudateste->raise();
}

}  // namespace workshop
