/*
 * Builds the window the charts have in common and answers its events. The constructor lays out
 * menus, period boxes, chart and grid from a FeitioJanela, whose flags also steer some handlers
 * later. To generate a chart, a derived window calls periodo, points the data control grafico at
 * its rows and then calls desenha, which either shows a refusal or hands a new model to the chart.
 * The kind and legend items act on the chart directly, without reading the rows again.
 */
#include "charts/chart_window.h"

#include <QAction>
#include <QCursor>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QVBoxLayout>
#include <algorithm>

#include "common/dates.h"
#include "common/issuing_company.h"
#include "common/msgxp.h"
#include "common/text_routines.h"
#include "platform/db/data_control.h"
#include "platform/ui/clock.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form_builder.h"
#include "platform/ui/shell.h"
#include "platform/ui/widgets/data_grid.h"
#include "platform/ui/widgets/twips.h"
#include "security/audit.h"
#include "security/form_frame.h"
#include "security/logged_user.h"
#include "security/rights.h"

namespace charts {
namespace {

void aviso(const char* texto) { common::exibemensagem(QString::fromUtf8(texto)); }

// The picture of the printed page: the chart at 500 twips from the left,
// below the heading lines that the print sets as text.
QImage paginadografico(const QImage& figura) {
  const int margem = ui::twips(500);
  // A null figure has width and height 0. The minimum height of 1 keeps the page a real image that
  // can be filled and painted, just a blank strip as wide as the margin.
  QImage pagina(margem + figura.width(), std::max(figura.height(), 1), QImage::Format_RGB32);
  pagina.fill(Qt::white);
  QPainter p(&pagina);
  if (!figura.isNull()) p.drawImage(margem, 0, figura);
  return pagina;
}

}  // namespace

// The menu is a child of dono, which deletes it. Each item keeps its own copy of escolhe and of
// its kind number, because the items are triggered long after this function and its local table
// are gone; choosing "Pizza", for example, calls escolhe(14).
QMenu* menudetipos(ui::FormBuilder& b, QWidget* dono, const std::function<void(int)>& escolhe) {
  auto* optvis = new QMenu(QStringLiteral("optvis"), dono);
  optvis->setObjectName(QStringLiteral("optvis"));
  struct Tipo {
    const char* nome;
    const char* legenda;
    int tipo;
  };
  const auto tipos = [&](const char* nome, const char* legenda, std::initializer_list<Tipo> itens) {
    QMenu* m = optvis->addMenu(QString::fromUtf8(legenda));
    m->setObjectName(QString::fromLatin1(nome));
    for (const Tipo& i : itens)
      b.action(m, QString::fromLatin1(i.nome), QString::fromUtf8(i.legenda), {}, [escolhe, k = i.tipo] { escolhe(k); });
  };
  tipos("d2", "2D",
        {{"d2area", "Area", 5},
         {"d2bar", "Barra", 1},
         {"d2comb", "Combinação", 9},
         {"d2line", "Linha", 3},
         {"d2pie", "Pizza", 14}});
  tipos("d3", "3D", {{"d3area", "Area", 4}, {"d3bar", "Barra", 0}, {"d3comb", "Combinação", 8}, {"d3line", "Linha", 2}});
  return optvis;
}

// The base is built from the argument, as feitio_ is not yet set at that point. FeitioJanela is
// copied, but its texts are plain pointers, so they must outlive the window, as string literals
// do.
JanelaGrafico::JanelaGrafico(const FeitioJanela& feitio)
    : ui::FormBase(QString::fromLatin1(feitio.nome)), feitio_(feitio), builder_(std::make_unique<ui::FormBuilder>(*this)) {
  setWindowTitle(QString::fromUtf8(feitio.legenda));
  // In a Qt style sheet the "::" of a namespace is written "--". The type selector also matches
  // derived classes, so every chart window gets this background.
  setStyleSheet(QStringLiteral("charts--JanelaGrafico { background-color: rgb(239, 235, 222); }"));
  grafico = new db::DataControl(this);
  ui::FormBuilder& b = *builder_;

  auto* barra = new QMenuBar(this);
  opcoes = barra->addMenu(QString::fromUtf8(feitio.menuopcoes));
  opcoes->setObjectName(QString::fromLatin1(feitio.nomeopcoes));
  optvis = menudetipos(b, this, [this](int tipo) { tipo_Click(tipo); });
  legen = b.action(optvis, QStringLiteral("legen"), QStringLiteral("Legenda"), {}, &JanelaGrafico::legen_Click);
  legen->setCheckable(true);
  legen->setChecked(true);
  // When the window does not print, prnt stays null, so code that uses it must check first.
  if (feitio.imprime) prnt = b.action(optvis, QStringLiteral("prnt"), QStringLiteral("Imprimir"), {}, &JanelaGrafico::prnt_Click);
  if (feitio.optvisnabarra) barra->addMenu(optvis);
  QMenu* ajuda = security::frameHelpMenu(*this, barra);
  // If the help menu has no item of this name, the shortcut is simply left alone.
  if (feitio.sobrectrlm)
    if (auto* tarvo = ajuda->findChild<QAction*>(QStringLiteral("tarvo"))) tarvo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_M));

  gr = b.add<QGroupBox>(QStringLiteral("gr"));
  auto* g = new QVBoxLayout(gr);
  acima = new QHBoxLayout;
  Frame3D1 = b.add<QGroupBox>(QStringLiteral("Frame3D1"), gr);
  Frame3D1->setTitle(QString::fromUtf8(feitio.quadro));
  criterios = new QGridLayout(Frame3D1);
  // Both branches must fill t(0) and t(1), limit them to ten characters and leave row 0 of the
  // grid taken. In the captioned form, the widgets found in row 0 are renamed Label1(0) and
  // Label1(1).
  if (feitio.rotulosperiodo) {
    b.captioned(criterios, Frame3D1, {.columns = 2},
                {{QStringLiteral("Inicial"), {t, 0}, 10, {}, 1350}, {QStringLiteral("Final"), {t, 1}, 10, {}, 1350}});
    for (int i = 0; i < 2; ++i) criterios->itemAtPosition(0, i)->widget()->setObjectName(QStringLiteral("Label1(%1)").arg(i));
  } else {
    for (int i = 0; i < 2; ++i) {
      b.add(t, i, Frame3D1)->setMaxLength(10);
      t[i]->setFixedWidth(ui::twips(1350));
      criterios->addWidget(t[i], 0, i);
    }
  }
  acima->addWidget(Frame3D1);
  g->addLayout(acima);

  MSChart1 = b.add<ControleGrafico>(QString::fromLatin1(feitio.nomegrafico), gr);
  MSChart1->setMinimumSize(ui::twips(8400), ui::twips(4800));
  connect(MSChart1, &ControleGrafico::botao, this, &JanelaGrafico::MSChart1_MouseDown);
  table1 = b.add<ui::DataGrid>(QStringLiteral("table1"), gr);
  table1->setMinimumWidth(ui::twips(4500));
  auto* vista = new QHBoxLayout;
  vista->addWidget(MSChart1, 1);
  vista->addWidget(table1);
  g->addLayout(vista, 1);

  // This has to follow the frame's construction, since the two boxes do not exist in t before it.
  for (QLineEdit* e : t) security::frameKeys(b, *this, e);
  b.onLostFocus(t, &JanelaGrafico::t_LostFocus);

  sair = b.action(opcoes, QString::fromLatin1(feitio.nomesair), QString::fromUtf8(feitio.legendasair), Qt::Key_F12,
                  [this] { closeForm(); });
  auto* layout = new QVBoxLayout(this);
  layout->setMenuBar(barra);
  layout->addWidget(gr);
  // The window opens maximized; this is the size it is given for its normal state.
  resize(ui::twips(15400), ui::twips(9800));
  setWindowState(windowState() | Qt::WindowMaximized);
}

// Defined here because the header only declares FormBuilder, and the unique_ptr needs the complete
// type to delete it.
JanelaGrafico::~JanelaGrafico() = default;

void JanelaGrafico::Form_Load() {
  security::frameLoad(*this);
  try {
    // This virtual call would reach just the empty base version if it were made from the
    // constructor; here a derived window's override runs.
    preparadados();
  } catch (const std::exception&) {
    // The window opens with an empty grid when its opening rows cannot be read.
  }
}

void JanelaGrafico::Form_Activate() { security::frameActivate(*this, gr); }

void JanelaGrafico::Form_QueryUnload(int&, int) { security::frameQueryUnload(); }

// With regraA an empty box is accepted, and any other text must read as a date once formatted.
// Without it the text is only normalised and formatted, so something that is no date can stay in
// the box and has to be caught when the period is parsed.
void JanelaGrafico::t_LostFocus(int Index) {
  QLineEdit* caixa = t[Index];
  if (feitio_.regraA) {
    if (caixa->text().isEmpty()) return;
    QString texto = caixa->text();
    caixa->setText(common::formatadata(texto));
    if (!common::readDayMonthYear(caixa->text())) {
      // The box is emptied before it takes the focus back, so the user can leave it again: an
      // empty box passes the test above.
      caixa->clear();
      caixa->setFocus();
    }
    return;
  }
  QString texto = caixa->text();
  common::padronizatexto(texto);
  caixa->setText(common::formatadata(texto));
}

bool JanelaGrafico::periodo() {
  if (t[0]->text().isEmpty() && t[1]->text().isEmpty()) {
    aviso("Falta o Período!");
    t[0]->setFocus();
    return false;
  }
  // A single date means a one-day period: with only 05/03/2024 in t(1), both boxes end up holding
  // it. Whether the texts are real dates is not tested here.
  if (t[1]->text().isEmpty()) t[1]->setText(t[0]->text());
  if (t[0]->text().isEmpty()) t[0]->setText(t[1]->text());
  return true;
}

void JanelaGrafico::falhou() { aviso("Ocorreu um Erro Provavelmente Não existem dados para gerar o Grafico!"); }

// Expects grafico to be already refreshed with the rows of member m. Each refusal shows its
// message and returns false, and the comma expressions below do both in one statement. True means
// that the chart holds the new model.
bool JanelaGrafico::desenha(Membro m, const CriteriosDesenho& c) {
  const QString acao = acaodesenho(m, c);
  const auto auditoria = [&] {
    security::gravaevento(security::usuario().usuariologado, acao, windowTitle(), QStringLiteral("false"));
  };
  // The salesman chart is audited before its rows are examined, so a refused attempt is recorded
  // too. The other members are audited further down, once nothing was refused, and only if they
  // have an action text.
  if (m == Membro::grafvendasVendedor) auditoria();
  // The grid is bound before the refusals are checked, so it is attached to the rows even when
  // they are too few to draw.
  if (m == Membro::consumograf) table1->setDataSource(grafico);
  Desenho d = desenhadados(grafico->recordset(), m, c, ui::clock().today());
  const bool novotitulo = m == Membro::grafic || m == Membro::grafico || m == Membro::GRAFMANG;
  switch (d.recusa) {
    case RecusaDesenho::SemDados:
      if (m == Membro::gracusto) return aviso("Nesta Faixa de Datas nenhum Registro foi Encontrado!"), false;
      return aviso("Não Há dados neste periodo!"), false;
    case RecusaDesenho::Excesso:
      return falhou(), false;
    case RecusaDesenho::Poucos:
      if (novotitulo) {
        // For these three members the chart is emptied under the new title, so the previous
        // drawing does not remain beside the message. Other members keep what was drawn before.
        MSChart1->esvazia(d.grafico.titulo);
        return aviso("Não Existem Dados Suficientes Neste Período Para Gerar o Grafico!"), false;
      }
      return aviso("Apenas 1 Item Neste Período são Necessários de Pelo Menos 2!"), false;
    case RecusaDesenho::Nenhuma:
      break;
  }
  if (!acao.isEmpty() && m != Membro::grafvendasVendedor) auditoria();
  // The new model would otherwise bring its own legend setting; copying the current one keeps the
  // user's choice from one generation to the next.
  d.grafico.legenda = MSChart1->modelo().legenda;
  MSChart1->setModelo(d.grafico);
  return true;
}

void JanelaGrafico::MSChart1_MouseDown(int Button) {
  // The menu opens at the mouse pointer in screen coordinates, so the click's position within the
  // chart is not needed.
  if (Button == 2) ui::dialogs().popupMenu(*optvis, QCursor::pos());
}

void JanelaGrafico::tipo_Click(int tipo) { MSChart1->setTipo(tipo); }

void JanelaGrafico::legen_Click() {
  // A checkable action has flipped its mark already; the item that does
  // nothing puts it back.
  if (!feitio_.legendaatua) return legen->setChecked(true);
  MSChart1->setLegenda(legen->isChecked());
}

void JanelaGrafico::prnt_Click() {
  // The right is tested first, so a user without it leaves the clipboard untouched.
  if (!security::direitos().podeimprimir) return aviso("Você não esta Autorizado a Imprimir!");
  ui::Shell& s = ui::shell();
  // The figure goes through the clipboard, and the page below is made from what is read back.
  // Printing therefore replaces whatever the clipboard held.
  s.setClipboardImage(MSChart1->figura());
  const QStringList linhas{QStringLiteral("       ") + common::empresa().nomeempresa, QStringLiteral(" ")};
  if (!s.printPicture(paginadografico(s.clipboardImage()), linhas))
    aviso("O gráfico não foi impresso: não há impressora disponível ou ela recusou o trabalho!");
}

}  // namespace charts
