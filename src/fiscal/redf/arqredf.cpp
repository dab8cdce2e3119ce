/*
 * Runs the screen that writes a REDF text file for the notes of a period: it gathers the choices,
 * lists the notes and hands one filled request to gravaredf, which does the checking and the
 * writing. Form_Load has to run first, because it fixes the folder, the file name and the ISS rate
 * used later. Both main buttons take their dates through periodo. The list made by
 * CommandXPFree2_Click carries the key of each note, and CommandXPFree1_Click sends those keys on.
 * A run that stops comes back as a ResultadoRedf, which is turned into a message, a question or a
 * run-time error.
 */
#include "fiscal/redf/arqredf.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "common/datainc.h"
#include "common/dates.h"
#include "common/folders.h"
#include "common/form_behaviour.h"
#include "common/host_services.h"
#include "common/installation.h"
#include "common/issuing_company.h"
#include "common/keys.h"
#include "common/msgxp.h"
#include "common/shared.h"
#include "fiscal/note_opening_record.h"
#include "core/startup_state.h"
#include "fiscal/redf/redf_record.h"
#include "platform/db/connection.h"
#include "platform/db/error.h"
#include "platform/db/record_set.h"
#include "platform/ui/clock.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form_builder.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/keys.h"
#include "platform/ui/resume_next.h"
#include "platform/ui/shell.h"
#include "platform/ui/wait_cursor.h"
#include "security/form_frame.h"

namespace fiscal {

namespace {

const QString Parado = QStringLiteral(" Processo parado impossivel geral o arquivo ");

// The message of a run that stopped on a note; empty for the stops that
// are told otherwise.
QString mensagemdaparada(const ResultadoRedf& r) {
  // There is no default, so a compiler that checks enum switches can point out a new ParadaRedf
  // value missing here. The four values that just break are dealt with by CommandXPFree1_Click
  // before it asks for a message: success, the two incomplete parties (a question) and the count
  // overflow (an error).
  switch (r.parada) {
    case ParadaRedf::PastaNaoCriada:
      return QStringLiteral("Não foi possível criar a pasta ") + QDir::toNativeSeparators(r.pasta);
    case ParadaRedf::ArquivoNaoCriado:
      return QStringLiteral("Não foi possível criar o arquivo ") + QDir::toNativeSeparators(r.caminho);
    case ParadaRedf::NenhumaMarcada:
      return QStringLiteral("Selecione pelo menos uma nota no quadro acima!");
    case ParadaRedf::ClienteNaoCadastrado:
      return QStringLiteral("Cliente: ") + r.codigo + QStringLiteral(" Não Cadastrado! verifique a nota fiscal: ") + r.nota +
             Parado;
    case ParadaRedf::ClienteCnpjInvalido:
      return QStringLiteral("Cliente: ") + r.codigo + QStringLiteral(" Cnpj Inválido! verifique a nota fiscal: ") + r.nota +
             Parado;
    case ParadaRedf::FornecedorNaoCadastrado:
      return QStringLiteral("Fornecedor: ") + r.codigo + QStringLiteral(" Não Cadastrado! verifique a nota fiscal: ") + r.nota +
             Parado;
    case ParadaRedf::FornecedorCnpjInvalido:
      return QStringLiteral("Fornecedor: ") + r.codigo + QStringLiteral(" Cnpj Inválido! verifique a nota fiscal: ") + r.nota +
             Parado;
    case ParadaRedf::SemJustificativa:
      return QStringLiteral("A justificativa para uma nota Cancelada deve Estar Digitada!! NOTA: ") + r.nota;
    case ParadaRedf::JustificativaCurta:
      return QStringLiteral("A justificativa para uma nota Cancelada deve ter pelo menos 15 digitos!! NOTA: ") + r.nota;
    case ParadaRedf::Nenhuma:
    case ParadaRedf::ClienteIncompleto:
    case ParadaRedf::FornecedorIncompleto:
    case ParadaRedf::ContagemExcedida:
      break;
  }
  return {};
}

// A failure of the run, as the program reports its run-time errors.
void erro(int numero, const QString& descricao, int passo) {
  // passo shows how far the run had got, since gravaredf updates it while it works. A failed write
  // inside a note, for example, is reported with number 75 and step 5.
  ui::dialogs().msgBox(QStringLiteral("Erro: %1 %2 Na linha %3").arg(numero).arg(descricao).arg(passo), ui::vbOKOnly,
                       QCoreApplication::applicationName());
}

}  // namespace

// Creates and connects the controls but puts no data in them; Form_Load does that. The number
// given to b.add for a control array is the Index its handlers receive.
arqredf::arqredf() : ui::FormBase(QStringLiteral("arqredf")) {
  setWindowTitle(QStringLiteral("Criar Arquivos REDF Notas fiscais Mod 1"));
  ui::FormBuilder b(*this);
  auto* raiz = new QVBoxLayout(this);
  raiz->setContentsMargins(0, 0, 0, 0);
  auto* painel = b.add<QFrame>(QStringLiteral("FormXPFree1"));
  raiz->addWidget(painel);
  auto* corpo = new QVBoxLayout(painel);

  // Makes one "?" button. Its index is what chelp_Click passes on to choose the help text, so the
  // numbers 0 to 8 follow the help topics and not the order on the screen; each may be used once.
  const auto ajuda = [&](int i, QWidget* pai) {
    QPushButton* a = b.add(chelp, i, pai);
    a->setText(QStringLiteral("?"));
    a->setFixedWidth(24);
    return a;
  };

  auto* topo = new QHBoxLayout;
  topo->addStretch();
  TopbuttonsXPFree1 = b.add<QToolButton>(QStringLiteral("TopbuttonsXPFree1"), painel);
  TopbuttonsXPFree1->setText(QStringLiteral("X"));
  topo->addWidget(TopbuttonsXPFree1);
  corpo->addLayout(topo);

  // The period, the direction and the series.
  auto* g = new QGridLayout;
  const char* datas[] = {"Data Inicial:", "Data Final:"};
  for (int i = 0; i < 2; ++i) {
    g->addWidget(new QLabel(QString::fromUtf8(datas[i]), painel), i, 0);
    QLineEdit* e = b.add(t, i, painel);
    e->setMaxLength(10);
    e->setFixedWidth(100);
    g->addWidget(e, i, 1);
    g->addWidget(ajuda(i, painel), i, 2);
  }
  // Direction and series have a button group each, so choosing a series never clears the
  // direction. The ids equal the array indexes, and the code below reads them as 0 or 1.
  auto* direcao = new QButtonGroup(this);
  const char* direcoes[] = {"Entradas", "Saidas"};
  auto* linhadirecao = new QHBoxLayout;
  for (int i = 0; i < 2; ++i) {
    QRadioButton* o = b.add(Option1, i, painel);
    o->setText(QString::fromUtf8(direcoes[i]));
    direcao->addButton(o, i);
    linhadirecao->addWidget(o);
  }
  linhadirecao->addWidget(ajuda(8, painel));
  g->addLayout(linhadirecao, 0, 3);
  Frame1 = b.add<QGroupBox>(QStringLiteral("Frame1"), painel);
  auto* series = new QHBoxLayout(Frame1);
  auto* serie = new QButtonGroup(this);
  const char* nomesseries[] = {"Serie U", "Serie A"};
  for (int i = 0; i < 2; ++i) {
    QRadioButton* o = b.add(Option2, i, Frame1);
    o->setText(QString::fromUtf8(nomesseries[i]));
    serie->addButton(o, i);
    series->addWidget(o);
  }
  series->addWidget(ajuda(2, Frame1));
  g->addWidget(Frame1, 1, 3, 2, 1);
  CommandXPFree2 = b.add<QPushButton>(QStringLiteral("CommandXPFree2"), painel);
  CommandXPFree2->setText(QStringLiteral("Selecionar"));
  g->addWidget(CommandXPFree2, 2, 1);
  g->setColumnStretch(4, 1);
  corpo->addLayout(g);

  // The notes.
  auto* linhatodas = new QHBoxLayout;
  Check1 = b.add<QCheckBox>(QStringLiteral("Check1"), painel);
  Check1->setText(QStringLiteral("Selecionar Todas"));
  linhatodas->addWidget(Check1);
  linhatodas->addWidget(ajuda(4, painel));
  linhatodas->addStretch();
  corpo->addLayout(linhatodas);
  List3 = b.add<QListWidget>(QStringLiteral("List3"), painel);
  // In this mode a click toggles one row and leaves the others as they are, so several notes can
  // be marked without holding a key.
  List3->setSelectionMode(QAbstractItemView::MultiSelection);
  List3->setMinimumSize(560, 200);
  corpo->addWidget(List3, 1);

  // What the file says of itself.
  auto* f = new QGridLayout;
  f->addWidget(new QLabel(QStringLiteral("Versão do Layout"), painel), 0, 0);
  List1 = b.add<QListWidget>(QStringLiteral("List1"), painel);
  // Tall enough for a single row: the list works as a display of the current layout version.
  List1->setFixedHeight(List1->fontMetrics().height() + 8);
  f->addWidget(List1, 0, 1);
  f->addWidget(ajuda(5, painel), 0, 2);
  f->addWidget(new QLabel(QStringLiteral("Motivo do Envio:"), painel), 1, 0);
  Combo1 = b.add<QComboBox>(QStringLiteral("Combo1"), painel);
  Combo1->setEditable(false);
  f->addWidget(Combo1, 1, 1);
  f->addWidget(ajuda(3, painel), 1, 2);
  f->addWidget(new QLabel(QStringLiteral("Não Incluir as Seguintes naturezas"), painel), 2, 0, 1, 3);
  List2 = b.add<QListWidget>(QStringLiteral("List2"), painel);
  List2->setSelectionMode(QAbstractItemView::MultiSelection);
  List2->setFixedHeight(90);
  f->addWidget(List2, 3, 0, 1, 3);
  f->addWidget(new QLabel(QStringLiteral("Nome do Arquivo"), painel), 4, 0);
  Label4 = b.add<QLabel>(QStringLiteral("Label4"), painel);
  f->addWidget(Label4, 4, 1);
  f->addWidget(ajuda(6, painel), 4, 2);
  f->addWidget(new QLabel(QStringLiteral("Localização do Arquivo"), painel), 5, 0);
  f->addWidget(ajuda(7, painel), 5, 2);
  Label6 = b.add<QLabel>(QStringLiteral("Label6"), painel);
  Label6->setWordWrap(true);
  f->addWidget(Label6, 6, 0, 1, 3);
  f->setColumnStretch(1, 1);
  corpo->addLayout(f);

  CommandXPFree1 = b.add<QPushButton>(QStringLiteral("CommandXPFree1"), painel);
  CommandXPFree1->setText(QStringLiteral("Criar o Arquivo Agora"));
  CommandXPFree1->setToolTip(QStringLiteral("Inicia a criação do arquivo"));
  corpo->addWidget(CommandXPFree1);

  // The loop reaches the boxes that exist at this moment, so it has to stay after both have been
  // added to t.
  for (QLineEdit* e : t) security::frameSelectOnFocus(b, e);
  b.onKeyPress(t, &arqredf::t_KeyPress);
  b.onLostFocus(t, &arqredf::t_LostFocus);
  b.onClick(CommandXPFree2, &arqredf::CommandXPFree2_Click);
  b.onClick(CommandXPFree1, &arqredf::CommandXPFree1_Click);
  b.onClick(Check1, &arqredf::Check1_Click);
  b.onClick(chelp, &arqredf::chelp_Click);
  b.onClick(TopbuttonsXPFree1, &arqredf::TopbuttonsXPFree1_Click);
}

// Everything shown on opening is set after limpatela(*this), so that call cannot undo it. The
// folder is also created here, although gravaredf makes sure of it again before it writes.
void arqredf::Form_Load() {
  // The default ISS rate of the system settings.
  ui::resumeNext([&] {
    db::RecordSet rs = common::bancsenha().query(QStringLiteral("SELECT [ALIQUOTA ISS] FROM MULTAS LIMIT 1"));
    // With no row in MULTAS the rate keeps its initial 0, and record 40 of the sales notes then
    // carries "0,00" as its rate.
    if (rs.count() > 0) aliquotaiss_ = rs[0].toDouble();
  });
  common::shared().ajudaexibida = false;
  // The hook may be unset, so it is tested before it is called.
  if (common::servicos().ocultabotoesajuda) common::servicos().ocultabotoesajuda(*this);
  pasta_ = pastaredf(core::startup().pastadados);
  common::criapasta(pasta_);
  common::limpatela(*this);
  const common::Installation& inst = common::instalacao();
  List1->addItems(inst.versoesredf);
  Combo1->addItems(inst.motivosredf);
  if (Combo1->count() > 0) Combo1->setCurrentIndex(0);
  // The form opens on sales notes of series U. Setting one button of a group is enough, as the
  // group clears the other.
  Option1[1]->setChecked(true);
  Option2[0]->setChecked(true);
  separador = QStringLiteral("|");
  // The name is "redf" followed by day, month, year, hour, minute and second of the opening. It
  // stays the same until the form is opened again, so a second run in the same opening replaces
  // the file of the first: ArquivoRedf::cria removes it before writing.
  arquivo_ = QStringLiteral("redf") + ui::clock().now().toString(QStringLiteral("ddMMyyyyHHmmss")) + QStringLiteral(".TXT");
  Label4->setText(arquivo_);
  Label6->setText(QDir::toNativeSeparators(pasta_ + u'/'));
  // The natures of operation, "code-name", those with both.
  ui::resumeNext([&] {
    db::RecordSet rs = common::bnc().query(QStringLiteral("SELECT * FROM NATUREZAS ORDER BY natureza"));
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
      if (!rs[0].text().isEmpty() && !rs[1].text().isEmpty()) List2->addItem(rs[0].text() + u'-' + rs[1].text());
  });
}

void arqredf::Form_Activate() {
  common::ajudageral(windowTitle());
  // CommandXPFree1_Click takes the layout version from the current row. Without a current row the
  // version would go into record 10 as an empty field.
  if (List1->count() > 0) List1->setCurrentRow(0);
}

bool arqredf::periodo(PeriodoRedf& p, bool preenche) {
  const auto inicio = common::readDayMonthYear(t[0]->text());
  const auto fim = common::readDayMonthYear(t[1]->text());
  // Typed dates count only as a pair. If one box is empty or unreadable, the period dialog is
  // asked for both, and a date already typed in the other box is not used.
  if (inicio && fim) {
    p = {inicio->date(), fim->date()};
    return true;
  }
  // The dialog leaves its answer in common::shared() as text, which is read back below with the
  // same parser as the boxes.
  if (!common::pegaperiodo()) return false;
  const common::Shared& sh = common::shared();
  const auto i = common::readDayMonthYear(sh.datainicial);
  const auto f = common::readDayMonthYear(sh.datafinal);
  if (!i || !f) return false;
  if (preenche) {
    t[0]->setText(sh.datainicial);
    t[1]->setText(sh.datafinal);
  }
  p = {i->date(), f->date()};
  return true;
}

void arqredf::CommandXPFree2_Click() {
  PeriodoRedf p;
  if (!periodo(p, true)) return;
  ListaRedf lista;
  try {
    // The query runs before List3 is cleared, so after a database error the earlier list is still
    // on the screen. The step number 2 given to erro is fixed here, as listing has no step
    // counter.
    lista = listanotasredf(common::bnc(), Option1[0]->isChecked() ? DirecaoRedf::Entradas : DirecaoRedf::Saidas,
                           Option2[1]->isChecked() ? SerieRedf::A : SerieRedf::U, p, filtroempresa(common::empresa()));
  } catch (const db::DbError& e) {
    erro(e.number(), e.description(), 2);
    return;
  }
  List3->clear();
  for (const LinhaRedf& l : lista.linhas) {
    auto* item = new QListWidgetItem(l.texto, List3);
    // The line's text is made for reading and cannot identify a note by itself. The row key kept
    // beside it is what the run later selects by.
    item->setData(Qt::UserRole, l.chave);
  }
  // The two warnings are independent and both can appear for one list. They do not prevent a run,
  // but gravaredf stops at such a note if it is not cancelled, and also checks the party of
  // cancelled ones.
  if (lista.cnpjinvalido)
    common::exibemensagem(
        QStringLiteral("Existe Notas fiscais com o Cnpj de cliente invalido, Por favor verifique antes de Criar o arquivo!"), 48);
  if (lista.semcadastro)
    common::exibemensagem(
        QStringLiteral(
            "Existe Notas fiscais cujo cliente não esta mais cadastrado, Por favor verifique antes de Criar o arquivo!"),
        48);
}

void arqredf::Check1_Click() {
  // Ticking marks each listed row; clearing the tick leaves the marks in place, so the user can
  // then take single notes out.
  if (Check1->isChecked()) {
    if (List3->count() == 0) {
      common::exibemensagem(QStringLiteral("Não Existe Notas Na lista Abaixo!"), 48);
    } else {
      for (int i = 0; i < List3->count(); ++i) {
        // NoUpdate moves the current row without touching the selection. The marking is left to
        // setSelected on the next line.
        List3->setCurrentRow(i, QItemSelectionModel::NoUpdate);
        List3->item(i)->setSelected(true);
      }
    }
  }
  // Brings the current row back to the top after the loop, again without changing what is marked.
  if (List3->count() > 0) List3->setCurrentRow(0, QItemSelectionModel::NoUpdate);
}

void arqredf::CommandXPFree1_Click() {
  ui::WaitCursor ampulheta;
  // The request collects all that the run needs from the screen, so gravaredf works without access
  // to the form.
  PedidoRedf pedido;
  if (!periodo(pedido.periodo, false)) return;
  pedido.direcao = Option1[1]->isChecked() ? DirecaoRedf::Saidas : DirecaoRedf::Entradas;
  pedido.serie = Option2[1]->isChecked() ? SerieRedf::A : SerieRedf::U;
  pedido.datainicial = t[0]->text();
  pedido.datafinal = t[1]->text();
  pedido.todas = Check1->isChecked();
  // With "Selecionar Todas" ticked each listed key is sent, marked or not. For purchases those
  // keys choose the notes; for sales gravaredf then ignores them and reads the whole period again
  // from the table.
  for (int i = 0; i < List3->count(); ++i)
    if (pedido.todas || List3->item(i)->isSelected()) pedido.chaves << List3->item(i)->data(Qt::UserRole);
  if (QListWidgetItem* versao = List1->currentItem()) pedido.versao = versao->text();
  // The file carries just the first character of the chosen reason, so the configured texts must
  // begin with their code: one starting with "1" sends "1". An empty combo sends an empty text.
  pedido.situacao = Combo1->currentText().left(1);
  empresadoarquivo(pedido, common::empresa());
  pedido.aliquotaiss = aliquotaiss_;
  pedido.pastadados = core::startup().pastadados;
  pedido.arquivo = arquivo_;

  // Passed by reference and declared outside the try, so that the step reached is still known in
  // the catch block.
  int passo = 0;
  ResultadoRedf r;
  try {
    r = gravaredf(common::bnc(), pedido, passo);
  } catch (const platform::NumberedError& e) {
    erro(e.number(), e.description(), passo);
    return;
  }
  switch (r.parada) {
    case ParadaRedf::Nenhuma:
      // What opens on "yes" is the folder, with the new file inside it.
      if (common::confirma(QStringLiteral("Pronto Arquivo Gerado!! Deseja ver o arquivo agora?")))
        ui::shell().openDocument(r.pasta);
      return;
    case ParadaRedf::ClienteIncompleto:
    case ParadaRedf::FornecedorIncompleto: {
      const bool cliente = r.parada == ParadaRedf::ClienteIncompleto;
      const QString pergunta =
          (cliente ? QStringLiteral("Existem dados do cliente : ") : QStringLiteral("Existem dados do Fornecedor : ")) +
          r.codigo + u' ' + r.nome +
          QStringLiteral(
              " Que não estão digitados corretamente! Isso impossibilitará gerar o arquivo Redf "
              "Deseja Digitar estes dados agora?");
      if (common::confirma(pergunta)) {
        // The party's code is put into the shared state before the register is shown. r is a local
        // copy, so it can still be read after closeForm.
        common::shared().codigoselecionado = r.codigo;
        closeForm();
        ui::forms().show(cliente ? QStringLiteral("cadastro") : QStringLiteral("fornec"));
      }
      return;
    }
    case ParadaRedf::ContagemExcedida:
      // A record count did not fit its five digits. It is shown in the same form as a thrown
      // error, although gravaredf returned normally.
      erro(6, QStringLiteral("Estouro de capacidade"), passo);
      return;
    default:
      common::exibemensagem(mensagemdaparada(r), 48);
      return;
  }
}

void arqredf::chelp_Click(int Index) { common::mostraajuda(Index, windowTitle()); }

void arqredf::t_KeyPress(int, int& KeyAscii) {
  // Return in a date box acts as Tab and moves on to the next control.
  if (KeyAscii == ui::vbKeyReturn) common::enviatecla(ui::vbKeyTab, true);
}

void arqredf::t_LostFocus(int Index) {
  QString texto = t[Index]->text();
  // An empty box stays empty, which lets periodo fall back on the dialog.
  if (texto.isEmpty()) return;
  t[Index]->setText(common::formatadata(texto));
}

void arqredf::TopbuttonsXPFree1_Click() { closeForm(); }

}  // namespace fiscal
