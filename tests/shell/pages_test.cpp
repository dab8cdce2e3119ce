// The start page, the shortcuts and tips windows and the About box.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <cstdlib>

#include "company/forms.h"
#include "company/tarvendo.h"
#include "shell/abertura.h"
#include "shell/atalhos.h"
#include "shell/dicas.h"
#include "shell_fixture.h"

namespace {

// Valid only after abrejanela() has loaded the start page: the lookup is dereferenced without a
// check.
shell::Abertura& pagina() { return *qobject_cast<shell::Abertura*>(ui::forms().loaded(QStringLiteral("Abertura"))); }

// A panel of the start page shown whole, in the middle of the page.
bool nomeio(const QWidget* painel) {
  // One pixel of slack on either axis, since the centre of a rectangle with an even side is
  // rounded.
  const QPoint d = painel->geometry().center() - pagina().rect().center();
  // expandedTo() takes the larger of each side, so equality means the panel is no smaller than its
  // hint. A panel of 300x200 with a hint of 280x220 expands to 300x220 and fails.
  return std::abs(d.x()) <= 1 && std::abs(d.y()) <= 1 && painel->size() == painel->size().expandedTo(painel->sizeHint());
}

// The format is passed explicitly, so the content written does not depend on the file's extension.
// One plain colour lets pixel (0, 0) tell which file was loaded.
void figura(const QString& caminho, const char* formato, QColor cor) {
  QImage i(8, 6, QImage::Format_RGB32);
  i.fill(cor);
  i.save(caminho, formato);
}

}  // namespace

// Loading and deleting take the two files in opposite order: with both present TARV.JPG is shown,
// but tarv.bmp is the one removed.
TEST_F(ShellTest, TheLogoIsTheJpgFirstChosenByContentAndRemovedBmpFirst) {
  figura(emdados(QStringLiteral("TARV.JPG")), "BMP", Qt::red);  // a BMP kept under the JPG name
  figura(emdados(QStringLiteral("tarv.bmp")), "BMP", Qt::blue);
  abrejanela();
  shell::Abertura& p = pagina();
  ASSERT_FALSE(p.l->pixmap().isNull());
  // Red is the colour of the file under the JPG name. It also proves the picture was read by its
  // content, as that file holds a BMP.
  EXPECT_EQ(p.l->pixmap().toImage().pixelColor(0, 0), QColor(Qt::red));
  EXPECT_TRUE(p.Label4->isHidden());

  h.dialogs().expectQuestion(QStringLiteral("Confirme a exclusao do arquivo de logo marca??")).answer(ui::vbYes);
  h.dialogs().expectQuestion(QStringLiteral("Arquivo Excluido!!"));
  p.l_DblClick();
  EXPECT_FALSE(QFile::exists(emdados(QStringLiteral("tarv.bmp"))));
  EXPECT_TRUE(QFile::exists(emdados(QStringLiteral("TARV.JPG"))));
  // Label4 offers the choice of a logo: it is hidden while one is shown and returns after the
  // deletion, even though TARV.JPG is still on disk.
  EXPECT_FALSE(p.Label4->isHidden());

  // A file that is no picture leaves the logo as it was.
  escreve(emdados(QStringLiteral("nada.bmp")), "no picture");
  h.dialogs().expectFile(QStringLiteral("Escolha a Logo Marca")).answer(emdados(QStringLiteral("nada.bmp")));
  h.dialogs().expectMessage(QStringLiteral("Imagem Invalida!!"));
  p.Label4_Click();
  // Still readable as a BMP, so the refused file was not copied over the logo before it was
  // checked.
  EXPECT_FALSE(QImage(emdados(QStringLiteral("TARV.JPG")), "BMP").isNull());
  // A BMP chosen becomes the logo under the JPG name.
  figura(emdados(QStringLiteral("verde.bmp")), "BMP", Qt::green);
  h.dialogs().expectFile(QStringLiteral("Escolha a Logo Marca")).answer(emdados(QStringLiteral("verde.bmp")));
  p.Label4_Click();
  EXPECT_EQ(p.l->pixmap().toImage().pixelColor(0, 0), QColor(Qt::green));
}

TEST_F(ShellTest, ThePagesPanelsAreBuiltTheFirstTimeTheyAreReachedAndStayHidden) {
  abrejanela();
  shell::Abertura& p = pagina();
  // Looked up by object name, as calling perguntas() or pedidosweb() would build the very panels
  // whose absence is being checked.
  for (const char* nome : {"vbc", "vbgs", "vbcf", "vbActiveContainer2", "vbActiveContainer3", "vbActiveContainer4"})
    EXPECT_EQ(p.findChild<QWidget*>(QString::fromLatin1(nome)), nullptr) << nome;
  shell::Abertura::Perguntas& perguntas = p.perguntas();
  EXPECT_EQ(&p.perguntas(), &perguntas);  // built once
  shell::Abertura::PedidosWeb& pedidos = p.pedidosweb();
  EXPECT_EQ(&p.pedidosweb(), &pedidos);
  for (QWidget* painel :
       std::initializer_list<QWidget*>{perguntas.vbc, perguntas.vbgs, perguntas.vbcf, pedidos.vbActiveContainer2,
                                       pedidos.vbActiveContainer3, pedidos.vbActiveContainer4}) {
    // Each panel is a direct child of the page, which nomeio() relies on when it compares the
    // panel's geometry with the page's rectangle.
    EXPECT_EQ(painel->parentWidget(), &p) << painel->objectName().toStdString();
    EXPECT_TRUE(painel->isHidden()) << painel->objectName().toStdString();
  }
}

// Clicks through the buttons by index and compares the pages opened with one ordered list at the
// end, so both the addresses and their order count.
TEST_F(ShellTest, TheQuestionsPanelOpensLessonsAndItsSubPanels) {
  common::instalacao().enderecovideoaulas = QStringLiteral("https://aulas.example/a");
  abrejanela();
  shell::ajustes().paginaredf = QStringLiteral("https://fazenda.example/redf");
  shell::Abertura& p = pagina();
  p.CommandXPFree1_Click(5);
  EXPECT_FALSE(p.perguntas().vbcf->isHidden());
  EXPECT_TRUE(nomeio(p.perguntas().vbcf));
  p.CommandXPFree1_Click(6);
  EXPECT_TRUE(nomeio(p.perguntas().vbgs));
  p.CommandXPFree1_Click(5);
  p.CommandXPFree1_Click(0);
  EXPECT_TRUE(p.perguntas().vbcf->isHidden());
  p.CommandXPFree1_Click(2);
  p.CommandXPFree1_Click(7);
  p.CommandXPFree2_Click(1);
  // Three of the pages are the lesson address with the folder and a film name appended, one of
  // them with an empty name; the redf page is opened exactly as set in the settings.
  EXPECT_EQ(h.shell().documents(), (QStringList{QStringLiteral("https://aulas.example/a?pasta=Filmes&filme=avulsos.wmv"),
                                                QStringLiteral("https://aulas.example/a?pasta=Filmes&filme="),
                                                QStringLiteral("https://fazenda.example/redf"),
                                                QStringLiteral("https://aulas.example/a?pasta=Filmes&filme=criarcaixa.wmv")}));
}

TEST_F(ShellTest, ALessonPageThatIsNoWebAddressOpensNothing) {
  abrejanela();
  shell::Abertura& p = pagina();
  // The loop variable hides the function pagina() inside the loop, which is why the page is
  // fetched into p beforehand.
  for (const char* pagina : {"file:///bin/sh", "/usr/bin/xterm", "ftp://aulas.example/a", ""}) {
    common::instalacao().enderecovideoaulas = QString::fromLatin1(pagina);
    p.CommandXPFree1_Click(2);
    // The address builder is checked beside the button: it returns an empty address for a local
    // file, a bare path, ftp and an empty setting, and the button then opens nothing.
    EXPECT_TRUE(common::enderecofilme(QStringLiteral("senhas1.wmv")).isEmpty()) << pagina;
  }
  EXPECT_TRUE(h.shell().documents().isEmpty());
}

TEST_F(ShellTest, TheShortcutsListTheGrantedItemsAndOpenThroughTheMenu) {
  registra(QStringLiteral("cadastro"));
  registra(QStringLiteral("cadastro1"));
  usuario(QStringLiteral("ANA"));
  concede(QStringLiteral("ANA"), QStringLiteral("Clientes"));
  concede(QStringLiteral("ANA"), QStringLiteral("Postos"));
  shell::inicio& j = abrejanela();
  EXPECT_EQ(ui::forms().loaded(QStringLiteral("atalhos")), nullptr);  // not before the login window closed
  // The shortcuts stay away until this is set, so it has to come before the form is fetched below.
  common::shared().recarregarinicio = 1;
  // Disabled before the window loads, because the list is filled at load time from the state of
  // the menu.
  j.item(QStringLiteral("cdpro"))->setEnabled(false);
  auto& a = static_cast<shell::atalhos&>(*ui::forms().get(QStringLiteral("atalhos")));
  QStringList textos;
  for (int i = 0; i < a.listdocs->count(); ++i) textos << a.listdocs->item(i)->text(0);
  // Granted, or governed by no right; "Serviços" is disabled; the posts are
  // listed by the company's register, which ANA is not granted.
  EXPECT_TRUE(textos.contains(QStringLiteral("Cadastro Clientes")));
  EXPECT_FALSE(textos.contains(QStringLiteral("Cadastro de Postos")));
  EXPECT_FALSE(textos.contains(QStringLiteral("Fornecedores")));
  EXPECT_FALSE(textos.contains(QStringLiteral("Serviços")));
  EXPECT_EQ(ui::ListView::keyOf(a.listdocs->item(0)), QStringLiteral("A1"));

  // Choice 2 of the popup ticks grade and must untick listax: the two views exclude each other.
  h.dialogs().expectPopup().answer(2);
  a.listdocs_MouseDown(QPoint());
  EXPECT_TRUE(a.grade->isChecked());
  EXPECT_FALSE(a.listax->isChecked());

  // The choice is kept as it is made: a window the program ends with open
  // does not come back; unticking keeps the marker.
  a.Check1->setChecked(true);
  // The marker file is written on the tick itself, not when the window closes.
  EXPECT_TRUE(QFile::exists(emprograma(QStringLiteral("atalho.txt"))));
  a.Check1->setChecked(false);
  EXPECT_TRUE(QFile::exists(emprograma(QStringLiteral("atalho.txt"))));
  a.Check1->setChecked(true);

  concede(QStringLiteral("ANA"), QStringLiteral("Alterar Dados Cadastrais Empresa"));
  // The new grant does not reach a list already filled; loading again rebuilds it, and the texts
  // are gathered anew because positions may have moved.
  a.Form_Load();
  textos.clear();
  for (int i = 0; i < a.listdocs->count(); ++i) textos << a.listdocs->item(i)->text(0);
  // textos was filled in list order, so the index of the caption is also the row of the item to
  // click.
  a.listdocs_ItemClick(a.listdocs->item(textos.indexOf(QStringLiteral("Cadastro de Postos"))));
  h.settle();
  EXPECT_NE(ui::forms().loaded(QStringLiteral("cadastro1")), nullptr);
  // Opening an item closes the shortcuts window, so a must not be used after this click.
  EXPECT_EQ(ui::forms().loaded(QStringLiteral("atalhos")), nullptr);
  EXPECT_TRUE(QFile::exists(emprograma(QStringLiteral("atalho.txt"))));
}

TEST_F(ShellTest, TheTipsWindowMarksTheUserOnce) {
  usuario(QStringLiteral("MARIANA"));
  // ANA's name lies inside MARIANA: a search by part of the name would take this row for MARIANA's
  // mark and store none for her.
  key(QStringLiteral("BNC2")).execute(QStringLiteral("INSERT INTO DICAS (dica, numero) VALUES ('ANA', 0)"));
  abrejanela();
  ui::forms().show(QStringLiteral("dicas"));
  auto& d = static_cast<shell::dicas&>(*ui::forms().loaded(QStringLiteral("dicas")));
  EXPECT_EQ(d.List1->count(), 57);
  // Position 56 is the last of the 57 tips: List2 holds the film names in step with List1, so the
  // two must grow together.
  EXPECT_EQ(d.List2->item(56)->text(), QStringLiteral("rastrea.wmv"));
  const QString aviso = QStringLiteral("Se desejar esta tela novamente Vá no menu de Configurações e Clique em ativar ajuda");
  // The second tick shows the notice again but must not add a second row.
  for (int vez = 0; vez < 2; ++vez) {
    h.dialogs().expectMessage(aviso);
    d.ch->setChecked(true);
    d.ch_Click();
  }
  // Unticking brings no message and does not take the stored mark away, so the count below is
  // still 1.
  d.ch->setChecked(false);
  d.ch_Click();
  EXPECT_EQ(key(QStringLiteral("BNC2")).scalar(QStringLiteral("SELECT COUNT(*) FROM DICAS WHERE dica = 'MARIANA'")).toInt(), 1);

  d.CommandXPFree3_Click();  // to the start page's questions
  EXPECT_FALSE(pagina().perguntas().vbc->isHidden());
  EXPECT_TRUE(nomeio(pagina().perguntas().vbc));
  EXPECT_EQ(ui::forms().loaded(QStringLiteral("dicas")), nullptr);
}

TEST_F(ShellTest, TheAboutBoxClosesWithF12AndNotWithF1) {
  company::registerForms(ui::forms());
  auto& sobre = static_cast<company::tarvendo&>(h.open(QStringLiteral("Tarvendo")));
  EXPECT_EQ(sobre.windowTitle(), QStringLiteral("Sobre"));
  EXPECT_EQ(sobre.Label1->text(), QStringLiteral("Sistema Para Empresas de Manutenção em Extintores de Incêndio"));
  EXPECT_TRUE(sobre.Label4->text().startsWith(QStringLiteral("Produzido por: ")));
  EXPECT_TRUE(sobre.Label3[0]->text().startsWith(QStringLiteral("Programação e Analize: ")));
  h.pressKey(Qt::Key_F1);
  EXPECT_TRUE(sobre.isLoaded());
  // From here the form is looked up by name instead of through sobre, which refers to a form that
  // F12 has unloaded.
  h.pressKey(Qt::Key_F12);
  EXPECT_EQ(ui::forms().loaded(QStringLiteral("Tarvendo")), nullptr);
}
