/*
 * Builds the Sintegra screen, checks what the user entered and hands it to GeracaoSintegra, which
 * does all the writing in one blocking call. Form_Load fills the lists and proposes a file name,
 * leaving the final date proposes another, and Command1_Click turns the controls into options,
 * runs the generator and shows its message and its list of parties to check. Copying depends on
 * the same name box: it takes the file that the box names at that moment in the Sintegra folder.
 * The floating panel shows and prints the list left by the last run.
 */
#include "fiscal/sintegra/Gerador.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "platform/file_error.h"
#include "common/dates.h"
#include "common/form_behaviour.h"
#include "common/host_services.h"
#include "common/installation.h"
#include "common/issuing_company.h"
#include "common/keys.h"
#include "common/msgxp.h"
#include "core/startup_state.h"
#include "fiscal/note_opening_record.h"
#include "fiscal/sintegra/sintegra_record.h"
#include "platform/ui/clock.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form_builder.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/keys.h"
#include "platform/ui/shell.h"
#include "platform/ui/wait_cursor.h"
#include "platform/ui/widgets/floating_panel.h"

namespace fiscal {
namespace {

const QString Atencao = QStringLiteral("Atenção");

// The position in this list is what reaches the file: Command1_Click sends index + 1 as the
// purpose. Reordering or inserting entries therefore changes the code written in record 10,
// whatever number the text itself begins with.
const QStringList Finalidades = {
    QStringLiteral("01 - Normal"),
    QStringLiteral("02 - Retificação total de arq: substituição total de informações prestadas pelo cont referentes a este "
                   "período"),
    QStringLiteral("03 - Retificação aditiva de arquivo: acréscimo de informação não incluída em arquivos já apresentados"),
    QStringLiteral("04 - Retificação corretiva: Substituição de nformação ref a documento ja informado"),
    QStringLiteral("05 - Desfazimento: arquivo de informação referente a operações/prestações não efetivadas"),
};

// Only the first two characters of the chosen or typed text reach the records, so "06-Nota
// Fiscal/Conta de Energia Elétrica, modelo 6" is written as "06". Each entry must keep its code in
// front; the order is free.
const QStringList Modelos = {
    QStringLiteral("01-Nota Fiscal, modelo 1"),
    QStringLiteral("06-Nota Fiscal/Conta de Energia Elétrica, modelo 6"),
    QStringLiteral("03-Nota Fiscal de Entrada, modelo 3"),
    QStringLiteral("21-Nota Fiscal de Serviço de Comunicação, modelo 21"),
    QStringLiteral("04-Nota Fiscal de Produtor, modelo 4"),
    QStringLiteral("22-Nota Fiscal de Serviço de Telecomunicações, modelo 22"),
    QStringLiteral("07-Nota Fiscal de Serviço de Transporte, modelo 7"),
    QStringLiteral("02-Nota Fiscal de Venda a Consumidor, modelo 2"),
    QStringLiteral("20-Ordem de Coleta de Carga, modelo 20"),
    QStringLiteral("18-Resumo Movimento Diário, modelo 18"),
};

// Record 10 takes only the first character of the entry, "3", "2" or "1", so the digit must stay
// in front.
const QStringList Convenios = {QStringLiteral("3 - Convênio ICMS 76/03"), QStringLiteral("2 - Convênio ICMS 142/02"),
                               QStringLiteral("1 - Convênio ICMS 31/99")};

// A combo that shows its long entries without widening the screen.
void estreito(QComboBox* c, int caracteres) {
  // With this policy the width follows the minimum length set below and no longer the longest
  // entry, which for the models and agreements would stretch the form.
  c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  c->setMinimumContentsLength(caracteres);
}

}  // namespace

// Only the series combo gets its entries here; the other three combos are filled in Form_Load. The
// widgets must all exist before the handlers and layouts further down use their pointers.
Gerador::Gerador() : ui::FormBase(QStringLiteral("Gerador")) {
  setWindowTitle(QStringLiteral("Gerar Arquivo Sintegra"));
  ui::FormBuilder b(*this);

  // Made in tab order.
  for (int i = 0; i < 2; ++i) b.add(t, i)->setMaxLength(10);
  Combo2 = b.add<QComboBox>(QStringLiteral("Combo2"));
  Combo2->setEditable(true);
  estreito(Combo2, 30);
  Combo1 = b.add<QComboBox>(QStringLiteral("Combo1"));
  Combo1->setEditable(true);
  // Wide enough to show its longest entry whole.
  Combo1->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  arquivo = b.add<QLineEdit>(QStringLiteral("arquivo"));
  // Twelve characters are just enough for the proposed name, such as RECE0125.TXT.
  arquivo->setMaxLength(12);
  Command1 = b.add<QPushButton>(QStringLiteral("Command1"));
  Command1->setText(QStringLiteral("Gerar Arquivo"));
  Command2 = b.add<QPushButton>(QStringLiteral("Command2"));
  Command2->setText(QStringLiteral("Copiar Arquivo"));
  Command3 = b.add<QPushButton>(QStringLiteral("Command3"));
  Command3->setText(QStringLiteral("Abrir o Validador"));
  Command4 = b.add<QPushButton>(QStringLiteral("Command4"));
  Command4->setText(QStringLiteral("Abrir o TED"));
  Combo3 = b.add<QComboBox>(QStringLiteral("Combo3"));
  estreito(Combo3, 25);

  Panel3D1 = b.add<ui::FloatingPanel>(QStringLiteral("Panel3D1"));
  Panel3D1->setCaption(QStringLiteral("Favor Verificar o Cnpj destes clientes/Fornecedores"));
  lista1 = b.add<QListWidget>(QStringLiteral("lista1"), Panel3D1);
  Command5 = b.add<QPushButton>(QStringLiteral("Command5"), Panel3D1);
  Command5->setText(QStringLiteral("Imprimir"));
  Command6 = b.add<QPushButton>(QStringLiteral("Command6"), Panel3D1);
  Command6->setText(QStringLiteral("Fechar"));

  b.add(op1, 0)->setText(QStringLiteral("1 - Interestaduais somente operações sujeitas ao regime de Substituição Tributária"));
  b.add(op1, 1)->setText(QStringLiteral("2 - Interestaduais - operações com ou sem Substituição Tributária "));
  b.add(op1, 2)->setText(QStringLiteral("3 - Totalidade das operações do informante"));
  op1[2]->setChecked(true);
  Check1 = b.add<QCheckBox>(QStringLiteral("Check1"));
  Check1->setText(QStringLiteral("Incluir Compras"));
  serie = b.add<QComboBox>(QStringLiteral("serie"));
  for (int i = 0; i <= 8; ++i) serie->addItem(QStringLiteral("%1").arg(i, 3, 10, QChar(u'0')));
  NOTASSE = b.add<QCheckBox>(QStringLiteral("NOTASSE"));
  NOTASSE->setText(QStringLiteral("Incluir NFSe"));

  b.onKeyPress(t, &Gerador::t_KeyPress);
  b.onLostFocus(t, &Gerador::t_LostFocus);
  b.onClick(Command1, &Gerador::Command1_Click);
  b.onClick(Command2, &Gerador::Command2_Click);
  b.onClick(Command3, &Gerador::Command3_Click);
  b.onClick(Command4, &Gerador::Command4_Click);
  b.onClick(Command5, &Gerador::Command5_Click);
  b.onClick(Command6, &Gerador::Command6_Click);

  // Layout.
  auto* periodo = new QGridLayout;
  periodo->addWidget(new QLabel(QStringLiteral("Data Inicial:"), this), 0, 0);
  periodo->addWidget(t[0], 0, 1);
  periodo->addWidget(new QLabel(QStringLiteral("Data Final:"), this), 0, 2);
  periodo->addWidget(t[1], 0, 3);
  periodo->addWidget(new QLabel(QStringLiteral("Nome do Arquivo:"), this), 0, 4);
  periodo->addWidget(arquivo, 0, 5);
  periodo->setColumnStretch(6, 1);

  auto* modelo = new QGroupBox(QStringLiteral("Modelo da Nota Fiscal"), this);
  auto* lmodelo = new QHBoxLayout(modelo);
  lmodelo->addWidget(Combo2, 1);
  lmodelo->addWidget(new QLabel(QStringLiteral("Serie:"), modelo));
  lmodelo->addWidget(serie);

  auto* finalidade = new QGroupBox(QStringLiteral("Finalidade da Apresentação do arquivo Magnetico"), this);
  (new QHBoxLayout(finalidade))->addWidget(Combo1);
  auto* convenio = new QGroupBox(QStringLiteral("Codigo de Identificação do Convenio"), this);
  (new QHBoxLayout(convenio))->addWidget(Combo3);

  auto* natureza = new QGroupBox(QStringLiteral("Código da identificação da natureza das operações informadas"), this);
  auto* lnatureza = new QVBoxLayout(natureza);
  for (int i = 0; i < 3; ++i) lnatureza->addWidget(op1[i]);

  auto* opcoes = new QHBoxLayout;
  opcoes->addWidget(NOTASSE);
  opcoes->addWidget(Check1);
  opcoes->addStretch();

  auto* botoes = new QHBoxLayout;
  for (QPushButton* botao : {Command1, Command2, Command3, Command4}) botoes->addWidget(botao);
  botoes->addStretch();

  auto* painel = new QVBoxLayout(Panel3D1);
  painel->addWidget(lista1, 1);
  auto* lpainel = new QHBoxLayout;
  lpainel->addStretch();
  lpainel->addWidget(Command5);
  lpainel->addWidget(Command6);
  painel->addLayout(lpainel);
  // The panel is in no layout of the form, so it floats over the other controls and needs a size
  // of its own. It stays hidden until a run finds something to list.
  Panel3D1->resize(520, 300);
  Panel3D1->hide();

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(periodo);
  layout->addWidget(modelo);
  layout->addWidget(finalidade);
  layout->addWidget(convenio);
  layout->addWidget(natureza);
  layout->addLayout(opcoes);
  layout->addLayout(botoes);
  layout->addStretch();
}

void Gerador::Form_Load() {
  setWindowTitle(QStringLiteral("Gerar Arquivo Sintegra"));
  ui::forms().noteActivated(*this);
  // The help-button hook is optional and is called only when the host has set it.
  if (common::servicos().ocultabotoesajuda) common::servicos().ocultabotoesajuda(*this);
  // Each list is emptied before it is filled, so loading the form again does not double its
  // entries.
  Combo3->clear();
  Combo3->addItems(Convenios);
  common::limpatela(*this);
  Combo1->clear();
  Combo1->addItems(Finalidades);
  Combo1->setCurrentIndex(0);

  Combo2->clear();
  Combo2->addItems(Modelos);
  Combo2->setCurrentIndex(0);
  arquivo->setText(nomepadraosintegra(ui::clock().today()));
}

void Gerador::t_KeyPress(int, int& KeyAscii) {
  // Enter is answered with a Tab, which takes the user on to the next control in the order the
  // constructor made them.
  if (KeyAscii == ui::vbKeyReturn) common::enviatecla(ui::vbKeyTab, true);
}

// Puts either date into its common format when the user leaves it. Only the final date (index 1)
// also names the file: leaving it with 31/01/2025 sets RECE0125.TXT, replacing a name typed
// before. An empty or unreadable date leaves the name as it is, and the refusal waits for
// Command1_Click.
void Gerador::t_LostFocus(int Index) {
  QString texto = t[Index]->text();
  common::formatadata(texto);
  t[Index]->setText(texto);
  if (Index != 1) return;
  const std::optional<QDateTime> data = common::readDayMonthYear(texto);
  if (!texto.isEmpty() && data) arquivo->setText(nomepadraosintegra(data->date()));
}

// Built afresh from the name box at each call, so a name edited after a run points at another file
// than the one just written.
QString Gerador::caminhodoarquivo() const { return QDir(pastasintegra(core::startup().pastadados)).filePath(arquivo->text()); }

// Validates, runs and reports. The checks stop at the first problem and put the focus on the field
// at fault; nothing is written before all of them pass. The name is only tested for being empty
// here, because the generator itself refuses one with characters it does not accept.
void Gerador::Command1_Click() {
  if (t[0]->text().isEmpty() || t[1]->text().isEmpty()) return;
  const std::optional<QDateTime> inicio = common::readDayMonthYear(t[0]->text());
  if (!inicio) {
    common::exibemensagem(QStringLiteral("Entre a Data Inicial Corretamente!"), ui::vbExclamation, Atencao);
    t[0]->setFocus();
    t[0]->clear();
    return;
  }
  const std::optional<QDateTime> fim = common::readDayMonthYear(t[1]->text());
  if (!fim) {
    common::exibemensagem(QStringLiteral("Entre a Data Final Corretamente!"), ui::vbExclamation, Atencao);
    t[1]->setFocus();
    t[1]->clear();
    return;
  }
  if (arquivo->text().isEmpty()) {
    common::exibemensagem(QStringLiteral("Entre o nome do arquivo ou saia retorne e deixo o nome escolhido pelo programa!"),
                          ui::vbExclamation, Atencao);
    arquivo->setFocus();
    return;
  }

  OpcoesSintegra o;
  o.inicio = inicio->date();
  o.fim = fim->date();
  o.arquivo = arquivo->text();
  // A purpose typed rather than chosen has no position.
  const int posicao = Finalidades.indexOf(Combo1->currentText());
  // A text not found in the list gives position -1 and so purpose 0; the first entry gives 1 and
  // the third gives 3.
  o.finalidade = posicao + 1;
  o.modelo = Combo2->currentText();
  o.serie = serie->currentText();
  o.convenio = Combo3->currentText();
  // Falls back to 3, the whole of the operations, when neither of the first two buttons is
  // checked.
  o.natureza = op1[0]->isChecked() ? 1 : op1[1]->isChecked() ? 2 : 3;
  o.incluirnfse = NOTASSE->isChecked();
  o.incluircompras = Check1->isChecked();

  lista1->clear();
  ResultadoSintegra r;
  QStringList lista;
  QString ultimaserie;
  {
    // The inner block ends the wait cursor before any message appears. The generator lives only
    // inside it, so its list and its last series are copied out first.
    ui::WaitCursor espera;
    const common::IssuingCompany& e = common::empresa();
    GeracaoSintegra geracao(common::bnc(), o, pastasintegra(core::startup().pastadados), e.cnpjempresa, filtroempresa(e));
    r = geracao.executa();
    lista = geracao.lista1;
    ultimaserie = geracao.serie;
  }
  // Filled whatever the outcome, since the generator collects parties before it opens the file; a
  // refused run can therefore still open the panel.
  lista1->addItems(lista);
  // The purchase notes leave their last series for the next run's sales records.
  const int indice = serie->findText(ultimaserie);
  // The index is -1 when the series is not among the entries, and the choice then stays. The match
  // is exact: a purchase series "1" does not select "001".
  if (indice >= 0) serie->setCurrentIndex(indice);

  switch (r.fim) {
    case FimSintegra::Pronto:
    case FimSintegra::SemNotas:
      common::exibemensagem(r.mensagem, ui::vbExclamation, Atencao);
      break;
    case FimSintegra::Recusada:
      common::exibemensagem(r.mensagem, ui::vbExclamation);
      break;
    case FimSintegra::Erro:
      common::exibemensagem(r.mensagem, 0, QString());
      break;
  }
  if (lista1->count() > 0) {
    // Centred in the form: with a width of 900 the panel of 520 starts at 190.
    Panel3D1->move((width() - Panel3D1->width()) / 2, (height() - Panel3D1->height()) / 2);
    Panel3D1->show();
    Panel3D1->raise();
  }
}

// Copies the file through a temporary name in the target folder, then puts it in place of an older
// one. A failure is collected in `falha` and shown only after the block has ended the wait cursor.
void Gerador::Command2_Click() {
  const QString origem = caminhodoarquivo();
  // The name must pass the generator's own rule, which admits no folder separators, so the path
  // cannot leave the Sintegra folder; the file must also already exist there.
  if (arquivo->text().isEmpty() || !nomesintegravalido(arquivo->text()) || !QFileInfo(origem).isFile()) {
    common::exibemensagem(QStringLiteral("não há Arquivos para exportar"), ui::vbExclamation);
    return;
  }
  const QString pasta = ui::dialogs().folderName(QStringLiteral("Copiar Arquivo"), QString());
  if (pasta.isEmpty()) return;
  const QString destino = QDir(pasta).filePath(arquivo->text());
  QString falha;
  // When the picked folder is the Sintegra folder itself, the file is already in place: the copy
  // is skipped and the success message follows.
  if (QFileInfo(destino).absoluteFilePath() != QFileInfo(origem).absoluteFilePath()) {
    ui::WaitCursor espera;
    // Copied beside the old one first, so a failed copy keeps what was there.
    const QString temporario = destino + QStringLiteral(".tmp");
    // QFile::copy refuses to write over an existing file, so a temporary left by an interrupted
    // copy has to go first.
    QFile::remove(temporario);
    QFile copia(origem);
    if (!copia.copy(temporario)) {
      falha = QStringLiteral("53 - ") + platform::fileErrorText(copia);
    } else {
      // QFile::rename does not replace an existing file either, hence the removal before it. When
      // the old file cannot be removed, it stays as it was and the temporary is deleted.
      QFile antigo(destino);
      if (antigo.exists() && !antigo.remove()) {
        falha = QStringLiteral("70 - ") + platform::fileErrorText(antigo);
        QFile::remove(temporario);
      } else if (!QFile::rename(temporario, destino)) {
        falha = QStringLiteral("75 - Não foi possível gravar ") + destino;
        QFile::remove(temporario);
      }
    }
  }
  if (!falha.isEmpty()) {
    common::exibemensagem(QStringLiteral("Ocorreu o erro.: ") + falha, 0, QString());
    return;
  }
  common::exibemensagem(QStringLiteral("Seu Arquivo Foi Copiado Com Sucesso!\rNo Caso de Dúvidas Contate Quilmar Tel..: ") +
                            common::instalacao().telefonesuporte + QStringLiteral("!"),
                        ui::vbInformation);
}

// An empty setting, a relative path or a missing file makes the button do nothing, without a
// message. Requiring an absolute path keeps the choice of program from depending on the working
// directory.
void Gerador::abreprograma(const QString& caminho) {
  const QFileInfo programa(caminho);
  if (caminho.isEmpty() || !programa.isAbsolute() || !programa.isFile()) return;
  // A program that does not start is not reported.
  ui::shell().startProgram(caminho, {});
}

void Gerador::Command3_Click() { abreprograma(common::instalacao().validadorsintegra); }

void Gerador::Command4_Click() { abreprograma(common::instalacao().transmissorsintegra); }

// Prints the lines of the panel in the order the run found them, with a title above and blank
// lines around. Collecting them also moves the selection, which ends on the last line.
void Gerador::Command5_Click() {
  QStringList linhas = {QString(), QStringLiteral("Relatório de Cnpjs Invalidos"), QString()};
  for (int i = 0; i < lista1->count(); ++i) {
    lista1->setCurrentRow(i);
    linhas << lista1->item(i)->text();
  }
  linhas << QString() << QString();
  if (!ui::shell().printLines(linhas))
    common::exibemensagem(QStringLiteral("Não foi possível imprimir a lista. Verifique a impressora."), ui::vbExclamation);
}

// Only hides the panel: the lines stay in lista1 until the next run clears them.
void Gerador::Command6_Click() { Panel3D1->hide(); }

}  // namespace fiscal
