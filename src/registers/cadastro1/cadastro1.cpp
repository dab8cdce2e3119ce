/*
 * Builds the posts form from a table of boxes and carries a post between the database and the
 * screen. carregaposto opens rspostos on a code and preenchecli copies the row into the boxes;
 * ficha gathers them again for the save. lido_ holds the row as it was loaded, and saving and
 * deleting pass it on so that a change or deletion made meanwhile is noticed; it has to be reset
 * when the boxes stop showing that post. The lists are filled on loading the form, before
 * activation loads a post, because the stored values are looked up in them.
 */
#include "registers/cadastro1/cadastro1.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>

#include "common/form_behaviour.h"
#include "common/host_services.h"
#include "common/keys.h"
#include "common/msgxp.h"
#include "common/pickers.h"
#include "common/save_conflict.h"
#include "common/shared.h"
#include "platform/db/error.h"
#include "platform/db/shared_record_sets.h"
#include "platform/numbered_error.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form_builder.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/keys.h"
#include "platform/ui/resume_next.h"
#include "platform/ui/widgets/twips.h"
#include "registers/client_record.h"
#include "registers/code_box.h"
#include "registers/lista1.h"
#include "registers/row_write.h"
#include "registers/source_record.h"
#include "security/audit.h"
#include "security/logged_user.h"
#include "security/rights.h"

namespace registers {

// The set is shared by name, so whoever opens it again moves it for every holder of the reference.
// Read the row right after opening it, as carregaposto does, and do not count on it staying put
// between events.
db::RecordSet& rspostos() { return db::sharedRecordSet(QStringLiteral("rspostos")); }

namespace {

// The text boxes, by index, with the ficha's member, the caption and the
// most characters the box holds (the telephones and the fax the ten of a
// formatted number, of which nine are typed).
struct Caixa {
  // One text box. The member pointer lets ficha copy all the boxes in a single loop, without a
  // line for each field.
  int indice;
  QString FichaPosto::*campo;
  const char* legenda;
  int letras;
};
// The order of the rows is the order on the screen. A new row gives the box its place, its length
// limit and its way into ficha, but it also needs an entry in kColunas, or the box is not filled
// on loading and the save takes whatever it holds. The code, t(0), and the notes, t(18), are
// handled apart.
const Caixa kCaixas[] = {
    {1, &FichaPosto::cliente, "Nome:", 60},
    {2, &FichaPosto::ativo, "Ativo:", 34},
    {30, &FichaPosto::descricao, "Descrição Região:", 34},
    {3, &FichaPosto::responsavel, "Responsável:", 60},
    {4, &FichaPosto::endereco, "Endereço:", 60},
    {21, &FichaPosto::numero, "Numero:", 10},
    {23, &FichaPosto::complemento, "Complemento:", 50},
    {5, &FichaPosto::bairro, "Bairro:", 20},
    {6, &FichaPosto::cidade, "Cidade:", 30},
    {7, &FichaPosto::estado, "Uf:", 2},
    {8, &FichaPosto::cep, "Cep:", 9},
    {15, &FichaPosto::codigomunicipio, "Código Mun.", 10},
    {27, &FichaPosto::ddd1, "Fone", 6},
    {9, &FichaPosto::telefone1, "", 10},
    {22, &FichaPosto::ramal, "Ramal", 15},
    {19, &FichaPosto::contrato, "Contrato", 10},
    {14, &FichaPosto::dataatualizacao, "DT Cadastro", 10},
    {16, &FichaPosto::prazo, "PZ PAGTO", 2},
    {25, &FichaPosto::prazo1, "", 2},
    {26, &FichaPosto::prazo2, "", 2},
    {11, &FichaPosto::aniversario, "Aniv. Resp.", 10},
    {12, &FichaPosto::cnpj, "CGC/CNPJ", 20},
    {13, &FichaPosto::inscricaoestadual, "Insc Est", 18},
    {31, &FichaPosto::inscricaomunicipal, "Insc Munic", 15},
    {17, &FichaPosto::area, "Area Atuação", 80},
    {28, &FichaPosto::ddd2, "Fone", 6},
    {20, &FichaPosto::telefone2, "", 10},
    {29, &FichaPosto::dddfax, "FAX", 6},
    {10, &FichaPosto::fax, "", 10},
    {33, &FichaPosto::email, "E-Mail:", 50},
    {32, &FichaPosto::site, "Site:", 50},
};
// Typing stops here in the telephones and the fax, whose formatted number
// takes one character more.
constexpr int kLetrasDoTelefone = 9;

// The columns preenchecli shows in the text boxes.
const std::pair<int, const char*> kColunas[] = {
    {1, "CLIENTE"},    {2, "ATIVO"},
    {30, "DESCRICAO"}, {3, "RESPONSAVEL"},
    {4, "ENDEREÇO"},   {5, "BAIRRO"},
    {7, "ESTADO"},     {6, "CIDADE"},
    {8, "CEP"},        {27, "DDD 1"},
    {9, "TELEFONE 1"}, {19, "CONTRATO"},
    {22, "RAMAL"},     {28, "DDD 2"},
    {20, "TELEFONE 2"}, {29, "DDD FAX"},
    {10, "FAX"},       {11, "ANIVERSARIO RESPONSAVEL"},
    {12, "CGC"},       {13, "INCESTAT"},
    {14, "DATA ATUALIZACÃO"}, {16, "PRAZO DE PAGAMENTO"},
    {25, "PRAZO DE PAGAMENTO 1"}, {26, "PRAZO DE PAGAMENTO 2"},
    {21, "numero"},    {23, "complemento"},
    {15, "codigo municipio"}, {31, "Insc Municipal"},
    {17, "AREA"},      {33, "ENDEREÇO E MAIL"},
    {32, "ENDEREÇO INTERNET"},
};

// Selects the first entry the stored value matches (equal, or for the
// salesman contained); an empty value the first entry. A value no entry
// matches is added as an entry of its own, so the next save writes it back.
void selecionaentrada(QComboBox* lista, const QString& valor, bool contem) {
  if (valor.isEmpty()) {
    // Index -1 selects nothing, which is the only choice in a list without entries.
    lista->setCurrentIndex(lista->count() > 0 ? 0 : -1);
    return;
  }
  for (int i = 0; i < lista->count(); ++i) {
    const QString entrada = lista->itemText(i);
    // The salesman's entries read "code-name", so a stored "00012" is found inside "00012-NOME",
    // while regions and sources must match in full.
    if (contem ? entrada.contains(valor) : entrada == valor) {
      lista->setCurrentIndex(i);
      return;
    }
  }
  lista->addItem(valor);
  lista->setCurrentIndex(lista->count() - 1);
}

// A column as its box shows it: a date as day/month/year, so that the
// next save reads it back.
QString textodacoluna(const db::RecordSet& rs, const char* coluna) {
  // The column names contain accented letters, as in "ENDEREÇO", so they are decoded as UTF-8
  // rather than Latin-1.
  const QVariant v = rs.value(QString::fromUtf8(coluna));
  if (v.isNull()) return QString();
  // Both date types are tested, since a column may deliver either. The time of day is dropped: 5
  // March 2024 14:30 shows as "05/03/2024".
  if (v.metaType() == QMetaType::fromType<QDate>() || v.metaType() == QMetaType::fromType<QDateTime>())
    return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
  return db::toText(v);
}

}  // namespace

// Creates the widgets first, then places them, wires them and sets the tab order. The lists and
// picker buttons must exist before the loop over kCaixas, which places some of them beside their
// boxes.
cadastro1::cadastro1() : ui::FormBase(QStringLiteral("cadastro1")) {
  setWindowTitle(QStringLiteral("p"));
  ui::FormBuilder b(*this);
  auto* barra = new QMenuBar(this);
  QMenu* opcoes = barra->addMenu(QStringLiteral("&Opções"));
  salva = b.action(opcoes, QStringLiteral("salva"), QStringLiteral("&Salvar"), Qt::Key_F2, [this] { salva_Click(); });
  Novo = b.action(opcoes, QStringLiteral("Novo"), QStringLiteral("&Novo"), Qt::Key_F3, [this] { novo_Click(); });
  Exclui = b.action(opcoes, QStringLiteral("Exclui"), QStringLiteral("&Excluir"), Qt::Key_F5, [this] { exclui_Click(); });
  consult = b.action(opcoes, QStringLiteral("consult"), QStringLiteral("&Consultar"), Qt::Key_F9, [this] { consult_Click(); });
  lanlist = b.action(opcoes, QStringLiteral("lanlist"), QStringLiteral("Lançar Lista de Preços"), Qt::Key_F11,
                     [this] { lanlist_Click(); });
  montarelatorios(opcoes->addMenu(QStringLiteral("Relatórios")));
  avul = b.action(opcoes, QStringLiteral("avul"), QStringLiteral("&Pedidos"), QKeySequence(Qt::CTRL | Qt::Key_A));
  spe = b.action(opcoes, QStringLiteral("spe"), QStringLiteral("Pesquisa &Rapida"), QKeySequence(Qt::CTRL | Qt::Key_R),
                 [this] { spe_Click(); });
  sair = b.action(opcoes, QStringLiteral("sair"), QStringLiteral("Sa&ir"), Qt::Key_F12, [this] { sair_Click(); });
  QMenu* ajuda = barra->addMenu(QStringLiteral("&?"));
  conteudo = b.action(ajuda, QStringLiteral("conteudo"), QStringLiteral("Conteúdo"), Qt::Key_F1, [this] { conteudo_Click(); });
  tarvo = b.action(ajuda, QStringLiteral("tarvo"), QStringLiteral("Sobre o Tarvendo 10.0"), QKeySequence(Qt::CTRL | Qt::Key_N),
                   [this] { tarvo_Click(); });

  // The help buttons, each beside its field.
  auto botaoajuda = [&](int indice) {
    QPushButton* botao = b.add(chelp, indice);
    botao->setText(QStringLiteral("?"));
    botao->setFixedWidth(ui::twips(255));
    return botao;
  };
  auto* grade = new QGridLayout;
  QLineEdit* codigo = b.add(t, 0);
  // The code has at most five characters, and preenchecli relies on a five-character code when it
  // cuts the salesman's entry too.
  codigo->setMaxLength(5);
  avisacodigolongo(*codigo, QStringLiteral("O Código do Posto"));
  grade->addWidget(new QLabel(QStringLiteral("CÓDIGO"), this), 0, 0);
  auto* linhacodigo = new QHBoxLayout;
  linhacodigo->addWidget(codigo, 1);
  linhacodigo->addWidget(botaoajuda(0));
  grade->addLayout(linhacodigo, 0, 1);
  C2 = b.add<QComboBox>(QStringLiteral("C2"));
  c1 = b.add<QComboBox>(QStringLiteral("c1"));
  C = b.add<QComboBox>(QStringLiteral("C"));
  M = b.add<QLineEdit>(QStringLiteral("M"));
  ch = b.add<QCheckBox>(QStringLiteral("ch"));
  ch->setText(QStringLiteral("Perdido"));
  CommandXPFree7 = b.add<QPushButton>(QStringLiteral("CommandXPFree7"));
  CommandXPFree7->setText(QStringLiteral("..."));
  Command1 = b.add<QPushButton>(QStringLiteral("Command1"));
  Command1->setText(QStringLiteral("..."));
  Command1->setToolTip(QStringLiteral("Cadastrar Fontes"));
  QLabel* ultimo = b.add(l, 7);
  ultimo->setText(QStringLiteral("000"));

  // Columns of captioned boxes; the lists and the city's picker button
  // beside their boxes.
  int linha = 1;
  int coluna = 0;
  const int porcoluna = 12;
  // Places a caption and its box, with any extra buttons in the same cell, and moves to the next
  // position. Passing a label uses that one as the caption instead of a new one.
  auto poe = [&](const QString& legenda, QWidget* caixa, std::initializer_list<QWidget*> extras = {}, QLabel* rotulo = nullptr) {
    if (!rotulo) rotulo = new QLabel(this);
    rotulo->setText(legenda);
    grade->addWidget(rotulo, linha, coluna);
    if (extras.size() > 0) {
      auto* par = new QHBoxLayout;
      par->addWidget(caixa, 1);
      for (QWidget* extra : extras) par->addWidget(extra);
      grade->addLayout(par, linha, coluna + 1);
    } else {
      grade->addWidget(caixa, linha, coluna + 1);
    }
    // Rows run from 0 to 12, and each column of boxes takes two grid columns, caption and box.
    // After row 12 the next box goes to row 0, two grid columns to the right.
    if (++linha > porcoluna) {
      linha = 0;
      coluna += 2;
    }
  };
  for (const Caixa& c : kCaixas) {
    QLineEdit* caixa = b.add(t, c.indice);
    caixa->setMaxLength(c.letras);
    // The region list goes in just before box 30, the region's description, so the two stand
    // together.
    if (c.indice == 30) poe(QStringLiteral("Região"), C2);
    if (c.indice == 6)
      poe(QString::fromUtf8(c.legenda), caixa, {CommandXPFree7});
    else if (c.indice == 15)
      poe(QString::fromUtf8(c.legenda), caixa, {botaoajuda(1)});
    else if (c.indice == 19)
      poe(QString::fromUtf8(c.legenda), caixa, {botaoajuda(2)});
    else
      poe(QString::fromUtf8(c.legenda), caixa);
  }
  // The caption is l(10), a member of the label array, so it takes part in the double-click wired
  // to l below; the other captions made by poe do not.
  poe(QStringLiteral("Vendedor"), c1, {}, b.add(l, 10));
  poe(QStringLiteral("Desc."), M, {botaoajuda(3)});
  poe(QStringLiteral("Fonte"), C, {Command1});
  poe(QStringLiteral("Ultimo Pedido"), ultimo);
  poe(QString(), ch);
  // The notes need several lines, so they cannot be part of the QLineEdit array t. The key
  // handlers are wired by hand below and receive 18 as the index.
  obs = b.add<QPlainTextEdit>(QStringLiteral("t(18)"));
  obs->setTabChangesFocus(true);

  b.onClick(CommandXPFree7, &cadastro1::CommandXPFree7_Click);
  b.onClick(Command1, &cadastro1::Command1_Click);
  b.onClick(ch, &cadastro1::ch_MouseUp);
  b.onGotFocus(t, &cadastro1::t_GotFocus);
  b.onLostFocus(t, &cadastro1::t_LostFocus);
  b.onChange(t, &cadastro1::t_Change);
  b.onLostFocus(C2, &cadastro1::C2_LostFocus);
  b.onLostFocus(M, &cadastro1::checadesconto);
  b.onDblClick(l, &cadastro1::l_DblClick);

  // The panel of the posts with the same name or CNPJ.
  p = b.add<QFrame>(QStringLiteral("p"));
  p->setFrameShape(QFrame::Box);
  p->setAutoFillBackground(true);
  auto* painel = new QGridLayout(p);
  pcodigo = new QLabel(p);
  painel->addWidget(pcodigo, 0, 1, Qt::AlignRight);
  int linhapainel = 1;
  // The addresses of the label members are listed beside their captions, so the loop both creates
  // each label and stores it in its member.
  for (auto [rotulo, legenda] : {std::pair{&pcliente, "Cliente:"}, {&pendereco, "End.:"}, {&pcgc, "Cgc.:"}, {&pinscricao, "Ins Est:"}}) {
    *rotulo = new QLabel(p);
    painel->addWidget(new QLabel(QString::fromUtf8(legenda), p), linhapainel, 0);
    painel->addWidget(*rotulo, linhapainel++, 1);
  }
  navegacao = new QWidget(p);
  auto* setas = new QHBoxLayout(navegacao);
  setas->setContentsMargins(0, 0, 0, 0);
  auto* anterior = new QPushButton(QStringLiteral("<"), navegacao);
  auto* seguinte = new QPushButton(QStringLiteral(">"), navegacao);
  setas->addWidget(anterior);
  setas->addWidget(seguinte);
  OK = b.add<QPushButton>(QStringLiteral("OK"), p);
  OK->setText(QStringLiteral("&Ok"));
  auto* rodape = new QHBoxLayout;
  rodape->addWidget(navegacao);
  rodape->addWidget(OK);
  painel->addLayout(rodape, linhapainel, 0, 1, 2);
  b.onClick(OK, &cadastro1::OK_Click);
  connect(anterior, &QPushButton::clicked, this, [this] {
    // Already before the first row, there is nothing to go back to.
    if (dados_.bof()) return;
    dados_.movePrevious();
    // Stepping back from the first row would leave no current row, so the set returns to it and
    // mostralinha has a row to show.
    if (dados_.bof()) dados_.moveFirst();
    mostralinha();
  });
  connect(seguinte, &QPushButton::clicked, this, [this] {
    dados_.moveNext();
    // The same at the other end: past the last row, the set goes back to the last one.
    if (dados_.eof()) dados_.moveLast();
    mostralinha();
  });
  p->hide();
  b.onKeyPress(M, [this](int& KeyAscii) { M_KeyPress(KeyAscii); });
  b.onKeyPress(t, &cadastro1::t_KeyPress);
  b.onKeyDown(t, &cadastro1::t_KeyDown);
  b.onKeyPress(obs, [this](int& KeyAscii) { t_KeyPress(18, KeyAscii); });
  b.onKeyDown(obs, [this](int& KeyCode, int Shift) { t_KeyDown(18, KeyCode, Shift); });
  for (QComboBox* lista : {C, c1, C2}) b.onKeyPress(lista, &cadastro1::avancacomenter);
  b.onClick(chelp, &cadastro1::chelp_Click);

  auto* layout = new QVBoxLayout(this);
  layout->setMenuBar(barra);
  layout->addLayout(grade);
  layout->addWidget(montaabas());
  resize(1200, 660);

  // The municipality code comes from the look-up, the picker, the copy and
  // the load, never from typing.
  t[15]->setEnabled(false);
  // Tab and Enter go through the fields in this order.
  QWidget* const ordem[] = {t[0],  t[19], t[1],  t[2],  C2,    t[30], t[3],  t[4],  t[21], t[23], t[5],  t[7], t[6],
                            t[15], t[8],  t[27], t[9],  t[22], t[28], t[20], t[29], t[10], C,     t[11], t[31], t[12],
                            t[13], t[14], c1,    t[16], t[25], t[26], M,     t[17], obs,   t[33], t[32]};
  // Links each widget to the one before it. The municipality code t[15] stands in the chain
  // although it is disabled; Qt passes over disabled widgets when tabbing.
  for (size_t i = 1; i < std::size(ordem); ++i) setTabOrder(ordem[i - 1], ordem[i]);
}

// ---- opening, activation, closing

void cadastro1::Form_Load() {
  // Cleared on each loading, so the help is offered at the first activation and not at later ones.
  common::shared().ajudaexibida = false;
  // The hook is optional and is called only if it has been set.
  if (common::servicos().ocultabotoesajuda) common::servicos().ocultabotoesajuda(*this);
  security::gravaevento(security::usuario().usuariologado, QStringLiteral("Acessou "), windowTitle(), QStringLiteral("false"));
  // The shared selection is converted in place, before Form_Activate reads it as a post code.
  common::shared().codigoselecionado = postodachave(common::shared().codigoselecionado);
  common::limpatela(*this);
  // An exception ends the block, so if the tabs cannot be loaded the lists are not filled either,
  // but the form still opens.
  ui::resumeNext([&] {
    carregaabas(QString());
    enchelistas();
  });
}

// Each activation starts from cleared boxes and reads the selected post from the database again,
// so the form follows a selection made elsewhere. With no code selected the boxes stay empty.
void cadastro1::Form_Activate() {
  common::barraprincipal(false);
  common::limpatela(*this);
  setWindowTitle(QStringLiteral("Cadastro de Postos"));
  // The rights are loaded for this form's name; salva_Click and exclui_Click later ask
  // security::direitos() for them.
  security::carregapermissoes(QStringLiteral("cadastro1"));
  const QString codigo = common::shared().codigoselecionado;
  if (!codigo.isEmpty()) {
    t[0]->setText(codigo);
    carregaposto(codigo);
  }
  t[1]->setFocus();
  if (!common::shared().ajudaexibida) {
    common::mostraajuda(999, windowTitle());
    common::shared().ajudaexibida = true;
  }
}

// Runs for the closing itself, so the main toolbar returns whichever command closed the form.
void cadastro1::Form_QueryUnload(int&, int) { common::barraprincipal(true); }

void cadastro1::sair_Click() { closeForm(); }

void cadastro1::tarvo_Click() { ui::forms().show(QStringLiteral("Tarvendo"), ui::ShowMode::Modal); }

void cadastro1::enchelistas() {
  enchefontes();
  db::RecordSet rs;
  // Opened before the list is cleared: if the query fails, the entries already there are kept.
  abrevendedores(rs, common::bnc());
  c1->clear();
  // The empty first entry stands for "no salesman": selecionaentrada picks the first entry for an
  // empty value.
  c1->addItem(QString());
  for (rs.moveFirst(); !rs.eof(); rs.moveNext())
    if (!rs[0].isNull() && !rs[1].isNull()) c1->addItem(rs[0].text() + QStringLiteral("-") + rs[1].text());
  abreregioesdospostos(rs, common::bnc5());
  C2->clear();
  // Here the first entry is a single blank, not an empty text, and it is there only if there are
  // regions. A post without a region therefore shows " ", which preenchecli records as what the
  // load displayed.
  if (rs.count() > 0) C2->addItem(QStringLiteral(" "));
  for (rs.moveFirst(); !rs.eof(); rs.moveNext())
    if (!rs[0].isNull()) C2->addItem(rs[0].text());
}

void cadastro1::enchefontes() {
  C->clear();
  // An empty source needs an entry of its own, or an empty stored value would select the first
  // real source.
  C->addItem(QString());
  db::RecordSet rs;
  abrefontes(rs, common::bnc());
  for (rs.moveFirst(); !rs.eof(); rs.moveNext())
    if (!rs[0].text().isEmpty()) C->addItem(rs[0].text());
}

// ---- loading

void cadastro1::carregaposto(const QString& codigo) {
  try {
    abreposto(rspostos(), common::bnc5(), codigo);
    if (rspostos().count() > 0) preenchecli();
    carregaabas(codigo);
  } catch (const db::DbError& erro) {
    common::exibemensagem(erro.description());
  }
}

// Needs rspostos open with at least one row. Call it with the lists filled: a value missing from
// its list is appended as a new entry.
void cadastro1::preenchecli() {
  db::RecordSet& rs = rspostos();
  rs.moveFirst();
  for (const auto& [indice, coluna] : kColunas) t[indice]->setText(textodacoluna(rs, coluna));
  obs->setPlainText(textodacoluna(rs, "OBS"));
  selecionaentrada(C2, textodacoluna(rs, "REGIAO"), false);
  selecionaentrada(C, textodacoluna(rs, "FONTE"), false);
  selecionaentrada(c1, textodacoluna(rs, "VENDEDOR"), true);
  const QString desconto = textodacoluna(rs, "desconto");
  // An empty discount is shown as "0"; the comparison values below take that into account.
  M->setText(desconto.isEmpty() ? QStringLiteral("0") : desconto);
  l[7]->setText(textodacoluna(rs, "ULTIMA PAGINA"));
  ch->setChecked(rs.value(QStringLiteral("PERDIDO")).toBool());
  // Must come after the row is read and before the loop below, which adds to the row stored here.
  lido_.loaded(textodacoluna(rs, "CODIGO DO CLIENTE"), db::loadedRow(rs));
  // A list shows its first entry for an empty value (the salesman's the
  // entry that holds the code), the discount 0: still showing that, the
  // column is no change of the user's.
  const std::pair<const char*, QString> mostrados[] = {{"REGIAO", C2->currentText()},
                                                       {"FONTE", C->currentText()},
                                                       {"VENDEDOR", c1->currentText().left(5)},
                                                       {"desconto", M->text()}};
  for (const auto& [coluna, texto] : mostrados) lido_.row.shows(QString::fromLatin1(coluna), texto);
}

// Takes the lists and the check box as shown, without validating them. Whether the code is to be
// numbered is not decided here; salva_Click sets that on the copy it saves.
FichaPosto cadastro1::ficha() const {
  FichaPosto f;
  f.codigo = t[0]->text();
  for (const Caixa& c : kCaixas) f.*(c.campo) = t[c.indice]->text();
  f.obs = obs->toPlainText();
  f.regiao = C2->currentText();
  f.fonte = C->currentText();
  f.vendedor = c1->currentText();
  f.desconto = M->text();
  f.perdido = ch->isChecked();
  return f;
}

// ---- saving, new post, deletion

bool cadastro1::inativacomprodutos() {
  if (!postotemprodutos(common::bnc5(), t[0]->text())) return true;
  const bool sim = common::confirma(QStringLiteral("Cliente Possui Produtos!! Deseja Inativa-lo Mesmo Assim?"));
  common::shared().resposta = sim ? ui::vbYes : ui::vbNo;
  return sim;
}

// Checks the right, the lost mark and the municipality, then writes the post through gravaposto. A
// conflict with another change is settled by gravaperguntando, and errors are reported with the
// step that was reached.
void cadastro1::salva_Click() {
  if (!security::direitos().podegravar) {
    common::exibemensagem(QStringLiteral("Você Não Esta Autorizado a Gravar!"), 48, common::shared().titulomsg);
    return;
  }
  // Holds the number shown in the error message. gravaposto receives it as well, and the
  // assignments here must stay just ahead of the step they describe.
  int passo = 60;
  try {
    // Declining removes the mark but does not stop the save: the post is stored as not lost.
    if (ch->isChecked() && !inativacomprodutos()) ch->setChecked(false);
    passo = 170;
    if (faltamunicipio(ficha())) {
      common::exibemensagem(QStringLiteral("O Código do Municipio Não Foi Selecionado Impossivel Salvar"), 48,
                            common::shared().titulomsg);
      return;
    }
    // A post has a code: an empty or "." code saves nothing.
    if (codigodepostovalido(t[0]->text())) {
      // The discount's limit and release hold for F2 as for leaving the box.
      passo = 620;
      // Runs before the boxes are gathered again, so the discount that is saved is the one left by
      // the check.
      checadesconto();
      FichaPosto f = ficha();
      // True only while the box still holds the proposed code. With "00042" proposed, saving
      // "00042" sets it and saving "00050" does not.
      f.numerar = !proposto_.isEmpty() && f.codigo == proposto_;
      passo = 230;
      // Carries the row to compare with into gravaposto, and brings back either the conflict or
      // the row as saved.
      PostoCarregado carregado;
      if (!common::gravaperguntando(
              lido_.forSave(f.codigo),
              [&](const std::optional<db::LoadedRow>& lido) -> std::optional<db::RowClaim> {
                // The row comes as an argument, not from lido_, so gravaperguntando decides what
                // this attempt is compared with.
                carregado.lido = lido;
                const QString codigo = gravaposto(common::bnc5(), common::bnc(), rspostos(), f, passo, &carregado);
                // On a conflict neither the code box nor lido_ may change, since nothing of this
                // attempt counts as loaded.
                if (!carregado.conflito.free()) return carregado.conflito;
                // The code is taken from the result, because it can differ from the one typed when
                // the post is numbered on saving.
                t[0]->setText(codigo);
                // The row just saved becomes the base for the next comparison; otherwise a second
                // F2 would find the user's own save as a foreign change.
                lido_.loaded(codigo, carregado.linha);
                return std::nullopt;
              },
              [&] { carregaposto(f.codigo); }))
        return;
      // The proposal has been used up. It is kept when the save is not completed, so a later
      // attempt can still number the post.
      proposto_.clear();
    }
  } catch (const std::exception& erro) {
    // A database error has its own description; any other exception gives its plain text.
    const auto* db = dynamic_cast<const db::DbError*>(&erro);
    ui::dialogs().msgBox(QStringLiteral("Erro na linha %1 %2").arg(passo).arg(db ? db->description() : QString::fromUtf8(erro.what())),
                         ui::vbExclamation, common::shared().titulomsg);
  }
  t[1]->setFocus();
}

void cadastro1::novo_Click() {
  common::limpatela(*this);
  // Without this the next save would still carry the previous post's row for comparison.
  lido_ = {};
  // The focus passes through the code box on its way to the name, so the code box's focus handlers
  // run for the new post.
  t[0]->setFocus();
  t[1]->setFocus();
}

// Reads the code and the name from the boxes, so it has to run before they are cleared. It is
// passed to excluiposto as a callback.
void cadastro1::auditaexclusao() {
  security::gravaevento(security::usuario().usuariologado,
                        QStringLiteral("Exclui Cliente: ") + t[0]->text() + QStringLiteral(" : ") + t[1]->text(), windowTitle(),
                        QStringLiteral("false"));
}

// Deletes the post, with its orders if the user agrees. The form is cleared only after the
// outcomes that keep the post, or keep showing it, have returned.
void cadastro1::exclui_Click() {
  if (!security::direitos().podeexcluir) {
    common::exibemensagem(QStringLiteral("Você Não Esta Autorizado a Excluir!"), 48, common::shared().titulomsg);
    return;
  }
  const QString codigo = t[0]->text();
  try {
    const db::Connection& bnc5 = common::bnc5();
    // Nothing is stored under this code. If it is the post that was loaded, the user is told that
    // it was deleted meanwhile and the form is cleared; an unknown code ends without a message.
    if (!postocadastrado(bnc5, codigo)) {
      // The post the boxes show, deleted since: told so.
      if (const std::optional<db::RowClaim> excluido =
              excluidodesde(bnc5, QStringLiteral("CADASTRO DE POSTOS"), QStringLiteral("CODIGO DO CLIENTE"), codigo, lido_)) {
        common::avisaexcluido(*excluido);
        common::limpatela(*this);
        lido_ = {};
      }
      return;
    }
    // The answer is kept and given to excluiposto, so orders that appear after this check can be
    // told apart from those the user agreed to delete.
    const bool compedidos = postotempedidos(bnc5, codigo);
    if (compedidos && !common::confirma(QStringLiteral("Existem Pedidos para Este cliente Deseja Excluir mesmo Assim!\r\n"
                                                       "(Serão Excluidos tambem os pedidos)")))
      return;
    // The post as the boxes show it, unless changed or deleted since.
    bool pedidosdepois = false;
    QStringList fechados;
    // The callback returns a conflict or nothing, as in the save. The other two obstacles, closed
    // orders and orders added since, come back through fechados and pedidosdepois.
    const common::FimExclusao fim = common::excluiperguntando(
        lido_.forSave(codigo),
        [&](const std::optional<db::LoadedRow>& lido) -> std::optional<db::RowClaim> {
          db::RowClaim conflito;
          excluiposto(
              bnc5, codigo, compedidos, [this] { auditaexclusao(); }, lido, &conflito, &pedidosdepois, &fechados);
          if (conflito.free()) return std::nullopt;
          return conflito;
        },
        [&] { carregaposto(codigo); });
    // Tested before fim, because these two cases need their own messages and leave the form
    // showing the post.
    if (!fechados.isEmpty()) {
      common::exibemensagem(mensagempostocomfechados(fechados));
      return;
    }
    if (pedidosdepois) {
      common::exibemensagem(QStringLiteral("Este posto tem pedidos, em andamento ou gravados por outra estação enquanto ele era "
                                           "excluído: nada foi excluído."));
      return;
    }
    if (fim == common::FimExclusao::Mantido) return;
    // The orders go with the post; the form keeps showing it.
    if (compedidos && fim == common::FimExclusao::Excluido) return;
    // Row and boxes are dropped together, so no later save compares with a post that is no longer
    // shown.
    lido_ = {};
    common::limpatela(*this);
    t[0]->setFocus();
  } catch (const db::DbError& erro) {
    common::exibemensagem(erro.description());
  }
}

// ---- the lost mark and the discount box

void cadastro1::ch_MouseUp() {
  // The question is put when the box gets ticked, not when the mark is removed; a refusal takes
  // the tick away again.
  if (ch->isChecked() && !inativacomprodutos()) ch->setChecked(false);
}

void cadastro1::M_KeyPress(int& KeyAscii) {
  // The comma is the decimal sign: "12,5" can be typed, but a point or a second comma is
  // swallowed. The zeroed key then passes through avancacomenter without effect.
  if (KeyAscii == '.' || (KeyAscii == ',' && M->text().contains(QLatin1Char(',')))) KeyAscii = 0;
  avancacomenter(KeyAscii);
}

// ---- keys and help

void cadastro1::t_KeyPress(int Index, int& KeyAscii) {
  if (KeyAscii == ui::vbKeyEscape) {
    // Esc in a field shows the main toolbar and closes the register.
    KeyAscii = 0;
    common::barraprincipal(true);
    closeForm();
    return;
  }
  if (KeyAscii == ui::vbKeyReturn) {
    // Enter moves on; in the notes it starts a new line.
    if (Index != 18) {
      KeyAscii = 0;
      common::enviatecla(ui::vbKeyTab, true);
    }
    return;
  }
  const bool telefone = Index == 9 || Index == 20 || Index == 10;
  // With nine characters in the box a tenth is dropped, though the box itself accepts ten for the
  // formatted number. Control keys such as Backspace lie below the blank and still work, and
  // typing over a selection is allowed because it replaces text.
  if (telefone && KeyAscii >= ' ' && !t[Index]->hasSelectedText() && t[Index]->text().size() >= kLetrasDoTelefone) KeyAscii = 0;
}

void cadastro1::t_KeyDown(int Index, int& KeyCode, int Shift) {
  if (Index == 18) {
    // Ctrl+Enter leaves the notes; the arrows move within them.
    if (KeyCode == ui::vbKeyReturn && (Shift & ui::vbCtrlMask)) {
      KeyCode = 0;
      common::enviatecla(ui::vbKeyTab, true);
    }
    return;
  }
  common::navegaseta(KeyCode);
}

// Turns Enter into Tab for the lists and the discount box; any other key is left as it is.
void cadastro1::avancacomenter(int& KeyAscii) {
  if (KeyAscii != ui::vbKeyReturn) return;
  KeyAscii = 0;
  common::enviatecla(ui::vbKeyTab, true);
}

// The index of the button is the number of the help entry, so renumbering the buttons would change
// which help they show.
void cadastro1::chelp_Click(int Index) { common::mostraajuda(Index, windowTitle()); }

// ---- pickers and the price list

void cadastro1::CommandXPFree7_Click() { ui::forms().show(QStringLiteral("municipios"), ui::ShowMode::Modal); }

void cadastro1::Command1_Click() {
  if (!common::itemprincipalativo(QStringLiteral("fontx"))) return;
  common::escolhefonte();
  // The list keeps its empty first entry, so an empty source stays empty.
  ui::resumeNext([&] { enchefontes(); });
  common::barraprincipal(false);
}

// The post must be stored under the code in the box. A new post has to be saved before its price
// list can be opened.
void cadastro1::lanlist_Click() {
  const QString codigo = t[0]->text();
  bool cadastrado = false;
  try {
    cadastrado = postocadastrado(common::bnc5(), codigo);
  } catch (const db::DbError& erro) {
    common::exibemensagem(erro.description());
    return;
  }
  if (!cadastrado) {
    common::exibemensagem(QStringLiteral("Cliente não Cadastrado!"), 48, common::shared().titulomsg);
    return;
  }
  // Set after the check, so a code that is not registered never replaces the shared selection.
  common::shared().codigoselecionado = codigo;
  // An open list follows the post asked for.
  if (auto* lista = static_cast<lista1*>(ui::forms().loaded(QStringLiteral("lista1")))) lista->carregaposto(codigo);
  ui::forms().show(QStringLiteral("lista1"));
}

}  // namespace registers
