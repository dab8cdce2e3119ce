/*
 * Builds the form that gathers service orders into a list for this station, turns that list into a
 * transport file and copies the file to a folder. The list lives in the database under the value
 * of estacaoexporta(): opening the form empties it, Command1_Click adds one order at a time and
 * recarregalista shows it in the grid. cm_Click then creates the file from the listed orders, and
 * botcan_Click copies the file as it stands, so creating must come before copying. Database errors
 * are caught in the handlers and shown as messages.
 */
#include "workshop/exportar.h"

#include <QCheckBox>
#include <QDir>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/form_behaviour.h"
#include "common/installation.h"
#include "common/keys.h"
#include "common/msgxp.h"
#include "common/shared.h"
#include "core/startup_state.h"
#include "platform/db/data_control.h"
#include "platform/db/error.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form_builder.h"
#include "platform/ui/wait_cursor.h"
#include "platform/ui/widgets/data_grid.h"
#include "platform/ui/widgets/twips.h"
#include "registers/form_menus.h"
#include "security/form_frame.h"
#include "security/rights.h"
#include "workshop/exportar_record.h"

namespace workshop {
namespace {

const QString kAviso = QStringLiteral(
    "Atenção: Independentemente do numero ou nome do cliente será gerado apenas 1 arquivo que será importado pelo Velmora, "
    "portanto não misture ordens de serviços de clientes, Pois se vc estiver exportando para um cliente ele receberá Dados de "
    "outro...");

QString titulo() { return common::shared().titulomsg; }

void aviso(const QString& texto) { common::exibemensagem(texto, 48, titulo()); }

// Tells the user about the missing right itself, so a caller only has to return on false.
bool podegravar() {
  if (security::direitos().podegravar) return true;
  aviso(QStringLiteral("Você Não Tem Permissão Para Salvar"));
  return false;
}

// A failed copy: its reason, then how to start again; the file stays.
void falhacopia(const QString& motivo) {
  aviso(motivo);
  aviso(QStringLiteral("Insira um Disco Formatado e Limpo no Drive A: e Reinicie o Processo de Copia!"));
}

}  // namespace

// The file name is joined without a separator, so pastadados has to end with one. Creating and
// copying both take the path from here and so work on the same file.
QString exportar::arquivotransporte() { return core::startup().pastadados + QStringLiteral("transpor.mdb"); }

exportar::exportar() : ui::FormBase(QStringLiteral("exportar")) {
  setWindowTitle(QStringLiteral("Criar Disco de Transporte"));
  data1 = new db::DataControl(this);
  // Only the connection is set here; the query comes from recarregalista, first called by
  // Form_Load.
  data1->setConnectionKey(common::chave::BNC3);

  auto* barra = new QMenuBar(this);
  QMenu* opct = barra->addMenu(QStringLiteral("Opções"));
  opct->setObjectName(QStringLiteral("opct"));
  salvar = registers::itemmenu(opct, "salvar", "&Salvar", QKeySequence(Qt::Key_F2));
  opct->addSeparator();
  sair = registers::itemmenu(opct, "sair", "Sai&r", QKeySequence(Qt::Key_F12));
  security::frameHelpMenu(*this, barra);

  ui::FormBuilder b(*this);
  gr = b.add<QFrame>(QStringLiteral("gr"));
  auto* raiz = new QVBoxLayout(this);
  raiz->setMenuBar(barra);
  raiz->addWidget(gr);
  auto* g = new QGridLayout(gr);

  Label3 = b.add<QLabel>(QStringLiteral("Label3"), gr);
  Label3->setText(QStringLiteral("Ordem de Serviço"));
  g->addWidget(Label3, 0, 0);
  t = b.add<QLineEdit>(QStringLiteral("t"), gr);
  t->setMaxLength(13);
  g->addWidget(t, 1, 0);
  Command1 = b.add<QPushButton>(QStringLiteral("Command1"), gr);
  Command1->setText(QStringLiteral("Ok"));
  g->addWidget(Command1, 1, 1);

  Frame3D1 = b.add<QGroupBox>(QStringLiteral("Frame3D1"), gr);
  Frame3D1->setTitle(QStringLiteral("Enviar"));
  auto* lf = new QVBoxLayout(Frame3D1);
  const char* const opcoes[] = {"Ordem de Serviço", "Peças", "Colocar o Endereço na localização"};
  for (int i = 0; i < 3; ++i) {
    // The index given to each box is what cm_Click reads: 0 the orders, 1 the parts, 2 the address
    // in the location. Reordering the captions without changing that handler would swap the
    // options.
    QCheckBox* c = b.add(ch, i, Frame3D1);
    c->setText(QString::fromUtf8(opcoes[i]));
    lf->addWidget(c);
  }
  ch[0]->setChecked(true);
  g->addWidget(Frame3D1, 0, 2, 3, 1);

  auto* botoes = new QVBoxLayout;
  QPushButton* criar = b.add(cm, 0, gr);
  criar->setText(QStringLiteral("&Criar Arquivo"));
  botoes->addWidget(criar);
  const char* const legendas[] = {"Copiar &Disco", "Fecha&r"};
  for (int i = 0; i < 2; ++i) {
    QPushButton* p = b.add(botcan, i, gr);
    p->setText(QString::fromUtf8(legendas[i]));
    botoes->addWidget(p);
  }
  g->addLayout(botoes, 0, 3, 3, 1);

  Label2 = b.add<QLabel>(QStringLiteral("Label2"), gr);
  g->addWidget(Label2, 2, 0, 1, 2);
  DataGrid1 = b.add<ui::DataGrid>(QStringLiteral("DataGrid1"), gr);
  DataGrid1->setDataSource(data1);
  g->addWidget(DataGrid1, 3, 0, 1, 4);
  Label1 = b.add<QLabel>(QStringLiteral("Label1"), gr);
  Label1->setText(kAviso);
  Label1->setWordWrap(true);
  g->addWidget(Label1, 4, 0, 1, 4);

  b.onKeyPress(t, &exportar::t_KeyPress);
  b.onClick(Command1, &exportar::Command1_Click);
  // The menu entry, with its F2 key, runs the same handler as the Ok button: here saving means
  // adding the typed order to the list.
  b.onClick(salvar, &exportar::Command1_Click);
  b.onClick(cm, &exportar::cm_Click);
  b.onClick(botcan, &exportar::botcan_Click);
  b.onClick(sair, [this] { closeForm(); });
  resize(ui::twips(10500), ui::twips(7200));
}

// Does not catch database errors: each caller wraps the call in its own try, as they differ in
// what follows. Form_Load and Command1_Click carry on after the message, cm_Click and botcan_Click
// stop.
void exportar::recarregalista() {
  data1->setRecordSource(consultalistaexporta(), {estacaoexporta()});
  data1->refresh();
}

void exportar::Form_Load() {
  try {
    // The station's leftover list is emptied before the first read, so the grid starts with no
    // orders from an earlier use. frameLoad runs below even if this fails.
    limpalistaexporta(common::bnc3(), estacaoexporta());
    recarregalista();
  } catch (const db::DbError& e) {
    aviso(e.description());
  }
  security::frameLoad(*this);
}

void exportar::Form_Activate() { security::frameActivate(*this); }

void exportar::Form_QueryUnload(int&, int) { security::frameQueryUnload(); }

void exportar::Form_Unload(int&) { common::shared().recarregarinicio = 1; }

// Enter (13) is swallowed by zeroing KeyAscii, and key 9, the Tab, is sent in its place so that
// the focus moves on.
void exportar::t_KeyPress(int& KeyAscii) {
  if (KeyAscii == 13) {
    KeyAscii = 0;
    common::enviatecla(9, true);
  }
}

void exportar::Command1_Click() {
  const QString ordem = t->text();
  if (ordem.isEmpty()) return;
  if (!podegravar()) return;
  ui::WaitCursor espera;
  AdicaoExporta r;
  try {
    r = adicionaordemexporta(common::bnc3(), common::bnc4(), common::bnc5(), common::bnc(), estacaoexporta(), ordem);
  } catch (const db::DbError& e) {
    aviso(e.description());
    return;
  }
  // Cases that return leave the list as shown; all but SemUnidades also keep the typed number, so
  // it can be corrected. Cases that break, an order already listed or just added, go on to reload
  // the list and empty the field for the next number.
  switch (r.estado) {
    case AdicaoExporta::Vazio:
      return;
    case AdicaoExporta::Digitos:
      aviso(QStringLiteral("A Quantidade de Digitos não Confere") + u'\n' +
            QStringLiteral("Por Favor Confira o Número da O.S e Digite Novamente"));
      return;
    case AdicaoExporta::SemUnidades:
      aviso(QStringLiteral("Número da Ordem Não Confere Ou Ainda Não Foi Digitada!"));
      t->clear();
      t->setFocus();
      return;
    case AdicaoExporta::SemPatrimonio:
      common::exibemensagem(QStringLiteral("Atenção : Existem .: ") + QString::number(r.sempatrimonio) +
                                QStringLiteral(" Equipamentos, Sem o Número de patrimonio Dititados Não Será possivel Adicionar "
                                               "Esta O.S!"),
                            48, QString());
      return;
    case AdicaoExporta::PatrimonioDuplicado:
      common::exibemensagem(QStringLiteral("Atenção : O(s) Equipamento(s) .: ") + r.duplicados +
                                QStringLiteral(" Esta(ão) , Com o Número de Patrimonio Duplicado(s) Não Será possivel "
                                               "Adicionar Esta O.S!"),
                            48, QString());
      return;
    case AdicaoExporta::JaLancada:
      aviso(QStringLiteral("Ordem de serviço já Esta Lançada"));
      break;
    case AdicaoExporta::Adicionada:
      Label2->setText(textocopiados(r.unidades, r.mangueiras));
      break;
  }
  try {
    recarregalista();
  } catch (const db::DbError& e) {
    aviso(e.description());
  }
  t->clear();
  t->setFocus();
}

void exportar::cm_Click(int) {
  if (!podegravar()) return;
  ui::WaitCursor espera;
  const OpcoesTransporte opcoes{ch[0]->isChecked(), ch[1]->isChecked(), ch[2]->isChecked()};
  // The address option alone is not enough: orders or parts must be ticked. The list of orders
  // read below must also hold something, even when only parts are ticked.
  if (!opcoes.ordens && !opcoes.pecas) {
    aviso(QStringLiteral("Não foi Selecionado Nenhuma opção. Escolha uma Opção e Reinicie!"));
    return;
  }
  QStringList ordens;
  try {
    // The grid is refreshed for the user to see, while the orders exported are read by a separate
    // call, ordenslistadas, for the same station.
    recarregalista();
    ordens = ordenslistadas(common::bnc3(), estacaoexporta());
  } catch (const db::DbError& e) {
    aviso(e.description());
    return;
  }
  if (ordens.isEmpty()) {
    aviso(QStringLiteral("Entre o Número da Ordem de Serviço Por Favor"));
    return;
  }
  try {
    criatransporte(common::bnc4(), common::bnc5(), common::bnc(), ordens, opcoes, arquivotransporte());
  } catch (const db::DbError& e) {
    aviso(QStringLiteral("O Arquivo Não Foi Gerado: ") + e.description());
    return;
  } catch (const std::exception& e) {
    // A failure of another type than DbError is reported the same way, and the success message
    // below is reached only if criatransporte returned normally.
    aviso(QStringLiteral("O Arquivo Não Foi Gerado: ") + QString::fromStdString(e.what()));
    return;
  }
  aviso(QStringLiteral("Arquivo Gerado Com Sucesso!"));
}

void exportar::botcan_Click(int Index) {
  // Closing is handled before the right is tested, so a user who may not save can still leave.
  if (Index == 1) {
    closeForm();
    return;
  }
  if (!podegravar()) return;
  try {
    recarregalista();
  } catch (const db::DbError& e) {
    aviso(e.description());
    return;
  }
  // An empty list stops the copy, even if a file made earlier is still there. The copy does not
  // create the file: a missing one comes back as SemArquivo.
  if (data1->recordset().count() == 0) {
    aviso(QStringLiteral("Não há dados para exportar"));
    return;
  }
  // The user picks the folder (a removable disk's or any other); cancelling copies nothing.
  const QString pasta = ui::dialogs().folderName(QStringLiteral("Pasta do Disco de Transporte"), QDir::homePath());
  if (pasta.trimmed().isEmpty()) return;
  ui::WaitCursor espera;
  if (ui::dialogs().msgBox(QStringLiteral("Deseja Copiar o Arquivo de Transporte para a Pasta ") + pasta + QStringLiteral(" ?"),
                           ui::vbYesNo | ui::vbQuestion, titulo()) != ui::vbYes)
    return;
  QString erro;
  // Only the Falhou case shows the text left in erro; the other failures have fixed messages, and
  // the two folder results share one.
  switch (copiatransporte(arquivotransporte(), pasta, &erro)) {
    case CopiaTransporte::Copiado:
      aviso(QStringLiteral("Seu Disco de Atualização Foi Copiado Com Sucesso!") + u'\n' +
            QStringLiteral("No Caso de Dúvidas Contate Quilmar Tel..: ") + common::instalacao().telefonesuporte +
            QStringLiteral("!"));
      botcan[1]->setFocus();
      return;
    case CopiaTransporte::SemArquivo:
      falhacopia(QStringLiteral("Arquivo não foi Encontrado no Diretorio, Crie o arquivo ou Verifique!"));
      return;
    case CopiaTransporte::SemPasta:
    case CopiaTransporte::PastaInvalida:
      falhacopia(QStringLiteral("Não Existe Nenhum Disco no Drive ou Este Não Esta Formatado!"));
      return;
    case CopiaTransporte::DiscoCheio:
      falhacopia(QStringLiteral("O Disco no Drive Esta Cheio e Não comporta os Dados!"));
      return;
    case CopiaTransporte::Falhou:
      falhacopia(QStringLiteral("O Arquivo Não Foi Copiado: ") + erro);
      return;
  }
}

}  // namespace workshop
