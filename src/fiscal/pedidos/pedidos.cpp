#include "fiscal/pedidos/pedidos.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <initializer_list>

#include "common/host_services.h"
#include "common/issuing_company.h"
#include "common/msgxp.h"
#include "common/shared.h"
#include "platform/db/data_control.h"
#include "platform/ui/clock.h"
#include "platform/ui/form_builder.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/widgets/floating_panel.h"
#include "platform/ui/widgets/select_on_focus.h"
#include "platform/ui/widgets/twips.h"

namespace fiscal {
namespace {

// The register of natures, while the main window grants it.
bool naturezaspermitidas() { return common::itemprincipalativo(QStringLiteral("nat")); }

// A grid of a frame's fields, `colunas` to a line, each caption at the
// right of the cell beside its field or over it; the amounts of the masked
// boxes stand at the right.
QGridLayout* grade(ui::FormBuilder& b, QWidget* pai, int colunas, ui::CaptionAt legendas,
                   std::initializer_list<ui::Captioned> campos) {
  auto* g = new QGridLayout;
  g->setContentsMargins(4, 2, 4, 2);
  g->setHorizontalSpacing(4);
  g->setVerticalSpacing(1);
  const ui::BoxGrid como{.columns = colunas,
                         .captions = legendas,
                         .captionAlignment = legendas == ui::CaptionAt::Left ? Qt::AlignRight : Qt::Alignment()};
  for (QWidget* w : b.captioned(g, pai, como, campos))
    if (auto* e = qobject_cast<ui::MaskedEdit*>(w)) e->setAlignment(Qt::AlignRight);
  return g;
}

QGridLayout* grade(ui::FormBuilder& b, QWidget* pai, int colunas, std::initializer_list<ui::Captioned> campos) {
  return grade(b, pai, colunas, ui::CaptionAt::Left, campos);
}

QCheckBox* caixa(ui::FormBuilder& b, QWidget* pai, const char* nome, const char* legenda) {
  auto* w = b.add<QCheckBox>(QString::fromLatin1(nome), pai);
  w->setText(QString::fromUtf8(legenda));
  return w;
}

QComboBox* combo(ui::FormBuilder& b, QWidget* pai, const char* nome, const QStringList& itens = {}) {
  auto* w = b.add<QComboBox>(QString::fromLatin1(nome), pai);
  w->addItems(itens);
  return w;
}

// A label l(i) wide enough for a name.
QLabel* rotulo(ui::FormBuilder& b, ui::ControlArray<QLabel>& l, int indice, QWidget* pai) {
  QLabel* w = b.add(l, indice, pai);
  w->setMinimumWidth(ui::twips(2400));
  return w;
}

// A panel over the form, hidden until a rule shows it.
ui::FloatingPanel* painel(ui::FormBuilder& b, const char* nome, const char* legenda) {
  auto* p = b.add<ui::FloatingPanel>(QString::fromLatin1(nome));
  p->setCaption(QString::fromUtf8(legenda));
  p->hide();
  return p;
}

// A new tab of the closing area.
QWidget* aba(QTabWidget* abas, const char* titulo) {
  auto* p = new QWidget;
  abas->addTab(p, QString::fromUtf8(titulo));
  return p;
}

// A remarks frame: its text with its two buttons beside it.
void quadro(QGroupBox* frame, QPlainTextEdit* texto, QPushButton* cadastrar, QPushButton* selecionar) {
  auto* lq = new QHBoxLayout(frame);
  lq->setContentsMargins(2, 2, 2, 2);
  lq->addWidget(texto);
  auto* botoes = new QVBoxLayout;
  botoes->addWidget(cadastrar);
  botoes->addWidget(selecionar);
  botoes->addStretch();
  lq->addLayout(botoes);
}

}  // namespace

pedidos::pedidos() : ui::FormBase(QStringLiteral("pedidos")) {
  setWindowTitle(QStringLiteral("Emitir Nota"));
  ui::FormBuilder b(*this);
  auto* barra = new QMenuBar(this);
  QMenu* opcoes = barra->addMenu(QStringLiteral("&Opções"));
  nat = b.action(opcoes, "nat", "Cadastrar Natureza de Operação", Qt::Key_F3, &pedidos::nat_Click);
  conscli = b.action(opcoes, "conscli", "Consultar Clientes");
  cce = b.action(opcoes, "cce", "Emitir Carta Correção CC-e");

  QWidget* cabecalho = montacabecalho(b);
  QGroupBox* itens = montaitens(b);
  abas = b.add<QTabWidget>(QStringLiteral("SSTab1"));
  montaparcelamento(b);
  montasaida(b);
  montavolumes(b);
  montatotais(b);
  montanfse(b);
  montanfe(b);
  montaimportacao(b);
  montadescricao(b);
  montapaineis(b);

  Timer1 = new QTimer(this);
  Timer1->setObjectName(QStringLiteral("Timer1"));
  Timer1->setInterval(50);
  Timer1->setSingleShot(false);
  connect(Timer1, &QTimer::timeout, this, &pedidos::Timer1_Timer);
  situacao = new db::DataControl(this);
  situacao->setObjectName(QStringLiteral("situacao"));
  lotes = new db::DataControl(this);
  lotes->setObjectName(QStringLiteral("lotes"));

  // The field rules.
  b.onLostFocus(t, &pedidos::t_LostFocus);
  b.onChange(t, &pedidos::t_Change);
  b.onGotFocus(t, &pedidos::t_GotFocus);
  b.onKeyDown(t, &pedidos::t_KeyDown);
  b.onKeyPress(t, &pedidos::t_KeyPress);
  b.onGotFocus(m, &pedidos::m_GotFocus);
  b.onKeyDown(m, &pedidos::m_KeyDown);
  b.onKeyPress(m, &pedidos::m_KeyPress);
  b.onLostFocus(m, &pedidos::m_LostFocus);
  b.onLostFocus(Combo4, &pedidos::Combo4_LostFocus);
  for (QComboBox* x : {Combo1, Combo3, Combo4}) b.onKeyPress(x, [this](int& KeyAscii) { combo_KeyPress(KeyAscii); });
  for (QComboBox* x : {Combo6, Combo12}) b.onGotFocus(x, &pedidos::recolhegrfd);
  for (QComboBox* x : {Combo8, Combo9})
    b.onGotFocus(x, [x] {
      if (QLineEdit* e = x->lineEdit()) ui::selectOnFocus(e, ui::FocusSelection::WholeText);
    });
  // A price or kind box acts whenever its tick changes, from the user or a rule.
  for (QCheckBox* x : {c1, C2, c3}) connect(x, &QCheckBox::toggled, this, [this, x] { precoextra_Click(x); });
  connect(Check3D1, &QCheckBox::toggled, this, &pedidos::Check3D1_Click);
  {
    QCheckBox* const tipos[] = {ch0, CH1, CH2, CH3, CH4, CH5, CH6};
    for (int i = 0; i < 7; ++i) connect(tipos[i], &QCheckBox::toggled, this, [this, i] { tiposervico_Click(i); });
  }
  b.onKeyPress(t49, [this](int& KeyAscii) { t_KeyPress(49, KeyAscii); });
  b.onKeyPress(t16, [this](int& KeyAscii) { t_KeyPress(16, KeyAscii); });
  b.onLostFocus(t16, [this] { t_LostFocus(16); });
  b.onLostFocus(t49, [this] { t_LostFocus(49); });

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(4, 2, 4, 2);
  layout->setSpacing(2);
  layout->setMenuBar(barra);
  layout->addWidget(cabecalho);
  layout->addWidget(itens);
  layout->addWidget(abas);
  auto* rodape = new QHBoxLayout;
  rodape->addWidget(Frame1, 1);
  rodape->addWidget(Combo1);
  layout->addLayout(rodape);
  resize(1340, 680);
  for (ui::FloatingPanel* p : {vbf, consumidor, pannfse, panvisio, panserv, panserv1, PANNATURA}) p->adjustSize();
  vbf->move(ui::twips(9720), ui::twips(240));
}

QWidget* pedidos::montacabecalho(ui::FormBuilder& b) {
  auto* cabecalho = new QWidget(this);
  Label2 = b.add<QLabel>(QStringLiteral("Label2"), cabecalho);
  Label2->setText(QStringLiteral("Nota Aberta"));
  Label2->hide();
  b.buttons(nullptr, cabecalho, {{Command1, "Command1", "...", &pedidos::Command1_Click}});
  Combo3 = combo(b, cabecalho, "Combo3");
  Combo5 = combo(b, cabecalho, "Combo5");
  Combo7 = combo(b, cabecalho, "Combo7",
                 {QStringLiteral("1-NF-e normal;"), QStringLiteral("2-NF-e complementar;"), QStringLiteral("3-NF-e de ajuste;"),
                  QStringLiteral("4-Devolução de mercadoria.")});
  Combo12 = combo(b, cabecalho, "Combo12",
                  {QStringLiteral("1 - Contribuinte ICMS (informar a IE do destinatário);"),
                   QStringLiteral("2 - Contribuinte isento de Inscrição no cadastro de Contribuintes do ICMS;"),
                   QStringLiteral("9 - Não Contribuinte, que pode ou não possuir Inscrição Estadual no Cadastro de "
                                  "Contribuintes do ICMS.")});
  Combo12->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  Label27 = b.add<QLabel>(QStringLiteral("Label27"), cabecalho);
  Label27->setMinimumWidth(ui::twips(1500));
  Combo6 = combo(b, cabecalho, "Combo6");
  Combo8 = combo(b, cabecalho, "Combo8");
  Combo9 = combo(b, cabecalho, "Combo9");
  QLabel* l4 = rotulo(b, l, 4, cabecalho);
  QLabel* l5 = rotulo(b, l, 5, cabecalho);
  auto* gc = grade(b, cabecalho, 6,
                   {{"Nota", {t, 11}},
                    {"Orçamento:", {t, 0}},
                    {"Emissão", {t, 1}},
                    {"Vendedor", {t, 4}},
                    {"", l4},
                    {"", Label2},
                    {"Natureza:", {t, 13}},
                    {"", Command1},
                    {"", {t, 29}},
                    {"cliente:", {t, 2}, 5},
                    {"", l5},
                    {"Natureza:", Combo3},
                    {"Serie:", Combo5},
                    {"Finalidade:", Combo7},
                    {"Operação:", Combo8},
                    {"Tributação", Combo9},
                    {"Obs. cancelamento", Combo6}});
  auto* lc = new QVBoxLayout(cabecalho);
  lc->setContentsMargins(0, 0, 0, 0);
  lc->setSpacing(1);
  lc->addLayout(gc);
  auto* ie = new QHBoxLayout;
  ie->addWidget(new QLabel(QStringLiteral("I.E Dest."), cabecalho));
  ie->addWidget(Combo12);
  ie->addWidget(Label27);
  ie->addStretch();
  lc->addLayout(ie);
  return cabecalho;
}

QGroupBox* pedidos::montaitens(ui::FormBuilder& b) {
  auto* itens = b.add<QGroupBox>(QStringLiteral("Frame3"));
  itens->setTitle(QStringLiteral("Lançar Produtos"));
  CheckboxXPFree3 = caixa(b, itens, "CheckboxXPFree3", "5 Casas decimais");
  Combo4 = combo(b, itens, "Combo4");
  auto* li = new QVBoxLayout(itens);
  li->setContentsMargins(2, 2, 2, 2);
  li->addWidget(CheckboxXPFree3);
  li->addLayout(grade(b, itens, 15, ui::CaptionAt::Above,
                      {{"Código", {t, 10}},      {"Quant", {m, 6}},      {"Descrição:", {t, 19}}, {"NCM", {t, 48}},
                       {"Imposto", {m, 64}},     {"CST", Combo4},        {"CEST", {t, 30}},       {"Un", {t, 42}},
                       {"Original", {m, 66}},    {"Unitário", {m, 16}},  {"Desc.", {m, 31}},      {"Lote", {t, 20}},
                       {"", {t, 62}},            {"CFOP", {t, 47}},      {"BcIPI", {m, 37}},      {"Alic IPI", {m, 38}},
                       {"Val IPI", {m, 39}},     {"BcIcms", {m, 32}},    {"Alic Icms", {m, 7}},   {"Val Icms", {m, 33}},
                       {"BcIcmsST", {m, 35}},    {"AlicST", {m, 34}},    {"Val IcmsST", {m, 36}}, {"IssQn", {m, 8}},
                       {"BcIcms I", {m, 76}},    {"Alic Icms I", {m, 75}}, {"Imp NCM", {m, 65}},  {"Ln Pedido", {m, 62}},
                       {"Desc Glb", {m, 67}},    {"Total", {m, 15}}}));
  return itens;
}

void pedidos::montaparcelamento(ui::FormBuilder& b) {
  QWidget* parc = aba(abas, "Parcelamento");
  auto* lp = new QHBoxLayout(parc);
  lp->setContentsMargins(2, 2, 2, 2);
  static constexpr int dias[] = {12, 7, 9, 40, 64, 65, 66, 67, 68, 69};
  static constexpr int valores[] = {18, 19, 21, 23, 51, 52, 53, 54, 55, 56};
  auto* g = new QGridLayout;
  g->setVerticalSpacing(1);
  for (int i = 0; i < 10; ++i) {
    const int linha = i % 5, col = (i / 5) * 5;
    g->addWidget(new QLabel(QStringLiteral("%1ª").arg(i + 1), parc), linha, col);
    g->addWidget(b.add(t, dias[i], parc), linha, col + 1);
    g->addWidget(b.add(t, 70 + i, parc), linha, col + 2);
    g->addWidget(b.add(m, valores[i], parc), linha, col + 3);
    QComboBox* caixa2 = b.add(c, i + 2, parc);
    caixa2->setToolTip(QStringLiteral("Caixa:"));
    g->addWidget(caixa2, linha, col + 4);
  }
  lp->addLayout(g);
  l1 = b.add<QLabel>(QStringLiteral("l1"), parc);
  CheckboxXPFree1 = caixa(b, parc, "CheckboxXPFree1", "Vou Digitar em Dias");
  CheckboxXPFree2 = caixa(b, parc, "CheckboxXPFree2", "Vou Digitar as Datas");
  Check = caixa(b, parc, "Check", "Recalculo Automático");
  auto* bt = new QHBoxLayout;
  b.buttons(bt, parc,
            {{CommandXPFree14, "CommandXPFree14", "Recalcular", &pedidos::CommandXPFree14_Click},
             {CommandXPFree16, "CommandXPFree16", "Pré def"},
             {CommandXPFree15, "CommandXPFree15", ">>"}});
  auto* v = new QVBoxLayout;
  auto* total = new QHBoxLayout;
  total->addWidget(new QLabel(QStringLiteral("Valor da Nota"), parc));
  total->addWidget(l1);
  v->addLayout(total);
  for (QWidget* w : std::initializer_list<QWidget*>{CheckboxXPFree1, CheckboxXPFree2, Check}) v->addWidget(w);
  v->addLayout(bt);
  lp->addLayout(v);
  auto* escala = new QGroupBox(QStringLiteral("Parcelas"), parc);
  auto* ge = new QGridLayout(escala);
  ge->setVerticalSpacing(0);
  static constexpr const char* cadencias[] = {"A cada 7 dias",  "A cada 10 dias", "A cada 15 dias",
                                              "A cada 28 dias", "A cada 30 dias", "A cada 45 dias"};
  for (int i = 0; i < 10; ++i) {
    QRadioButton* o = b.add(Option6, i, escala);
    o->setText(QString::number(i + 1));
    ge->addWidget(o, i % 5, i / 5);
  }
  for (int i = 0; i < 6; ++i) {
    QRadioButton* o = b.add(Option7, i, escala);
    o->setText(QString::fromLatin1(cadencias[i]));
    ge->addWidget(o, i % 3, 2 + i / 3);
  }
  b.buttons(ge, escala, {{CommandXPFree17, "CommandXPFree17", "Ok", {}, {4, 3}}});
  lp->addWidget(escala);
}

// The exit date and the carrier.
void pedidos::montasaida(ui::FormBuilder& b) {
  QWidget* saida = aba(abas, "Data da Saida");
  Combo15 = combo(b, saida, "Combo15");
  saida->setLayout(grade(b, saida, 3,
                         {{"N PED", {t, 17}},
                          {"S/PED", {t, 18}},
                          {"Data da Saida", {t, 3}},
                          {"% Desc Neg.", {m, 17}},
                          {"Desc Peças", {m, 24}},
                          {"Desc Serv.", {m, 25}},
                          {"Nota Referenciada", {t, 41}},
                          {"Chave de Acesso", {t, 61}},
                          {"Motivo para Substituição da Nota", Combo15}}));

  QWidget* transp = aba(abas, "Transportadora");
  QLabel* l10 = rotulo(b, l, 10, transp);
  auto* frete = new QGroupBox(QStringLiteral("Frete por Conta"), transp);
  auto* lf = new QHBoxLayout(frete);
  for (int i : {2, 3}) {
    QRadioButton* o = b.add(op, i, frete);
    o->setText(i == 2 ? QStringLiteral("Emitente") : QStringLiteral("Destinatário"));
    lf->addWidget(o);
  }
  transp->setLayout(grade(
      b, transp, 3,
      {{"Transportadora", {t, 6}}, {"", l10}, {"Placa do Veiculo", {t, 8}}, {"UF", {t, 5}}, {"", frete}}));
}

void pedidos::montavolumes(ui::FormBuilder& b) {
  QWidget* volumes = aba(abas, "Quantidade");
  auto* lv = new QHBoxLayout(volumes);
  lv->addLayout(grade(b, volumes, 2,
                      {{"Quantidade", {t, 28}},
                       {"Espécie", {t, 22}},
                       {"Marca", {t, 23}},
                       {"Numero", {t, 24}},
                       {"Peso Bruto", {t, 25}},
                       {"Peso Liquido", {t, 26}}}));
  auto* retorno = new QGroupBox(QStringLiteral("Nota Retorno"), volumes);
  retorno->setLayout(grade(b, retorno, 4,
                           {{"Numero", {t, 27}},
                            {"Serie", {t, 14}},
                            {"Valor", {m, 20}},
                            {"Data", {t, 15}},
                            {"", {t, 34}},
                            {"", {t, 36}},
                            {"", {m, 2}},
                            {"", {t, 35}},
                            {"", {t, 37}},
                            {"", {t, 39}},
                            {"", {m, 22}},
                            {"", {t, 38}}}));
  lv->addWidget(retorno);
  auto* obs = b.add<QGroupBox>(QStringLiteral("Frame2"), volumes);
  obs->setTitle(QStringLiteral("Obs"));
  t16 = b.add<QPlainTextEdit>(QStringLiteral("t(16)"), obs);
  t16->setTabChangesFocus(true);
  t16->setMaximumHeight(ui::twips(1200));
  b.buttons(nullptr, obs,
            {{CommandXPFree20, "CommandXPFree20", "Cadastrar Observações", [this] { observacoes(QStringLiteral("2"), false); }},
             {CommandXPFree21, "CommandXPFree21", "Selecionar Observações",
              [this] { observacoes(QStringLiteral("2"), true); }}});
  quadro(obs, t16, CommandXPFree20, CommandXPFree21);
  lv->addWidget(obs);
}

void pedidos::montatotais(ui::FormBuilder& b) {
  QWidget* totais = aba(abas, "Totais");
  cstipi = combo(b, totais, "cstipi");
  cstpis = combo(b, totais, "cstpis");
  Combo10 = combo(b, totais, "Combo10", {QStringLiteral("0 - Não"), QStringLiteral("1 - Consumidor final")});
  Combo11 = combo(b, totais, "Combo11");
  Label9 = b.add<QLabel>(QStringLiteral("Label9"), totais);
  b.buttons(nullptr, totais, {{CM, "CM", "&OK", &pedidos::CM_Click}});
  totais->setLayout(grade(b, totais, 5,
                          {{"BC ICMS", {m, 1}},
                           {"Valor ICMS", {m, 0}},
                           {"CstIPI", cstipi},
                           {"CstPIS/Cofins", cstpis},
                           {"BC ICMS Inter", {m, 74}},
                           {"Alic Icms Inter", {m, 73}},
                           {"Consumidor final", Combo10},
                           {"Pres Comprador", Combo11},
                           {"Base ICMS Subst", {m, 4}},
                           {"V ICMS Subst", {m, 3}},
                           {"Valor Total Produtos", {m, 5}},
                           {"Valor Frete", {m, 11}},
                           {"Valor do Seguro", {m, 12}},
                           {"Outras Desp Acessórias", {m, 13}},
                           {"Valor TT IPI", {m, 14}},
                           {"PIS", {m, 26}},
                           {"COFINSS", {m, 27}},
                           {"CSLL", {m, 28}},
                           {"IRRF", {m, 30}},
                           {"Icms Deson", {m, 71}},
                           {"V Icms Op", {m, 70}},
                           {"% Diferem", {m, 69}},
                           {"Icms Diferi", {m, 72}},
                           {"Valor dos Servicos", {m, 10}},
                           {"Total:", {m, 29}},
                           {"", Label9},
                           {"", CM}}));
}

void pedidos::montanfse(ui::FormBuilder& b) {
  QWidget* nfse = aba(abas, "NFS-e");
  Check3 = caixa(b, nfse, "Check3", "Iss Retido");
  Check5 = caixa(b, nfse, "Check5", "Zerar");
  b.buttons(nullptr, nfse,
            {{CommandXPFree22, "CommandXPFree22", "Gravar Protocolo"},
             {CommandXPFree10, "CommandXPFree10", "Enviar Rps"},
             {CommandXPFree18, "CommandXPFree18", "consultar Rps"},
             {CAncelarnf, "CAncelarnf", "Cancelar NFSe"}});
  nfse->setLayout(grade(b, nfse, 5,
                        {{"Valor Deduções", {m, 40}},
                         {"Outras Retenc", {m, 41}},
                         {"Valor inss", {m, 42}},
                         {"Desconto Incondicional", {m, 43}},
                         {"Desconto Condicionado", {m, 44}},
                         {"Codigo Obra", {t, 50}},
                         {"Art", {t, 51}},
                         {"Valor Do ISS", {m, 9}},
                         {"Valor dos Servicos", {m, 57}},
                         {"Valor Total da Nota", {m, 63}},
                         {"", Check3},
                         {"", Check5},
                         {"Iss a Reter:", {m, 45}},
                         {"Data Envio:", {t, 81}},
                         {"Protocolo:", {t, 82}},
                         {"", CommandXPFree22},
                         {"Data Canc:", {t, 84}},
                         {"Data Autorização:", {t, 83}},
                         {"PIS", {m, 58}},
                         {"COFINSS", {m, 59}},
                         {"CSLL", {m, 60}},
                         {"IRRF", {m, 61}},
                         {"Substituir Nota:", {t, 80}},
                         {"", CommandXPFree10},
                         {"", CommandXPFree18},
                         {"", CAncelarnf}}));
}

void pedidos::montanfe(ui::FormBuilder& b) {
  QWidget* nfe = aba(abas, "NF-e");
  cbUF = combo(b, nfe, "cbUF");
  const auto marca = [&](int i, const char* legenda) {
    QCheckBox* w = b.add(Check1, i, nfe);
    w->setText(QString::fromLatin1(legenda));
    return w;
  };
  QCheckBox* gerada = marca(0, "Gerada");
  QCheckBox* transmitida = marca(2, "Transmitida");
  QCheckBox* enviada = marca(3, "Enviada");
  nfe->setLayout(grade(b, nfe, 3,
                       {{"Chave de Acesso:", {t, 44}},
                        {"Autorização:", {t, 46}},
                        {"Protocolo:", {t, 45}},
                        {"Prot CC-e:", {t, 85}},
                        {"Data CC-e:", {t, 86}},
                        {"Prot Cancel:", {t, 63}},
                        {"", gerada},
                        {"", transmitida},
                        {"", enviada},
                        {"UF:", cbUF}}));
}

void pedidos::montaimportacao(ui::FormBuilder& b) {
  QWidget* importacao = aba(abas, "Importação");
  Check4 = caixa(b, importacao, "Check4", "Nota de Importação");
  Combo13 = combo(b, importacao, "Combo13");
  Combo14 = combo(b, importacao, "Combo14");
  auto* li2 = new QHBoxLayout(importacao);
  li2->addLayout(grade(b, importacao, 3,
                       {{"", Check4},
                        {"Numero Documento de Importação", {t, 52}},
                        {"Codigo Exportador:", {t, 57}},
                        {"Via de Transporte", Combo13},
                        {"Data do Doc:", {t, 53}},
                        {"Numero da Adição", {t, 58}},
                        {"Local Desembarque:", {t, 54}},
                        {"Numero Seq do item de adição", {t, 59}},
                        {"valor da AFRMM", {m, 68}},
                        {"Forma de importação", Combo14},
                        {"Codigo do Fabricante", {t, 60}},
                        {"CNPJ do adquirente", {t, 90}},
                        {"Uf Desemb:", {t, 55}},
                        {"Valor do Desconto da adição", {m, 46}},
                        {"Data Desemb:", {t, 56}},
                        {"UF do adquirente", {t, 91}}}));
  auto* grupo2 = b.add<QGroupBox>(QStringLiteral("GroupXPFree5"), importacao);
  grupo2->setTitle(QStringLiteral("Grupo II"));
  grupo2->setLayout(grade(b, grupo2, 1,
                          {{"BC da Importação", {m, 47}},
                           {"Despesas Aduaneiras", {m, 48}},
                           {"Valor do Imposto Importação", {m, 49}},
                           {"Valor do IOF", {m, 50}}}));
  li2->addWidget(grupo2);
}

// Below the tabs: the service description, and the list beside it.
void pedidos::montadescricao(ui::FormBuilder& b) {
  Frame1 = b.add<QGroupBox>(QStringLiteral("Frame1"));
  Frame1->setTitle(QStringLiteral("Descrição dos serviços e Observações."));
  t49 = b.add<QPlainTextEdit>(QStringLiteral("t(49)"), Frame1);
  t49->setTabChangesFocus(true);
  t49->setMaximumHeight(ui::twips(900));
  b.buttons(nullptr, Frame1,
            {{CommandXPFree23, "CommandXPFree23", "Selecionar Observações",
              [this] {
                // A service invoice of the first provider layout keeps its remarks in t(16).
                const bool nfse = common::shared().tiponota == 4 && common::empresa().provedornfse == 1;
                observacoes(nfse ? QStringLiteral("2") : QStringLiteral("1"), true);
              }},
             {CommandXPFree24, "CommandXPFree24", "Cadastrar Observações",
              [this] { observacoes(QStringLiteral("1"), false); }}});
  quadro(Frame1, t49, CommandXPFree24, CommandXPFree23);
  Combo1 = combo(b, this, "Combo1");
}

// The floating panels, hidden until a rule shows them.
void pedidos::montapaineis(ui::FormBuilder& b) {
  vbf = painel(b, "vbf", "Cliente");
  Slider1 = b.add<QSlider>(QStringLiteral("Slider1"), vbf);
  Slider1->setOrientation(Qt::Horizontal);
  Slider1->setRange(0, 10);
  b.buttons(nullptr, vbf, {{CommandXPFree31, "CommandXPFree31", "feche"}});
  Timer3 = new QTimer(this);
  Timer3->setObjectName(QStringLiteral("Timer3"));
  {
    auto* g = new QGridLayout(vbf);
    int linha = 0;
    for (const auto& [i, legenda] : {std::pair{7, "Email:"}, std::pair{6, "Telefone:"}, std::pair{5, "Cnpj:"},
                                     std::pair{3, "I.e:"}, std::pair{4, "Estado:"}}) {
      g->addWidget(new QLabel(QString::fromLatin1(legenda), vbf), linha, 0);
      QLineEdit* e = b.add(Text4, i, vbf);
      e->setMinimumWidth(ui::twips(2400));
      g->addWidget(e, linha++, 1);
    }
    g->addWidget(Slider1, linha, 0);
    g->addWidget(CommandXPFree31, linha, 1);
  }
  // Text4(0) to (2): the number invalidation panel.
  for (int i = 0; i < 3; ++i) b.add(Text4, i, vbf)->hide();

  consumidor = painel(b, "Frame7", "Consumidor");
  Check7 = caixa(b, consumidor, "Check7", "Cadastrar Este Cliente");
  b.buttons(nullptr, consumidor, {{Command10, "Command10", "Pronto"}});
  {
    auto* g = new QGridLayout(consumidor);
    b.captioned(g, consumidor, {.columns = 2, .captions = ui::CaptionAt::Left},
                {{"Cpf:*", {Text13, 0}},
                 {"Nome:", {Text13, 1}},
                 {"Endereço:", {Text13, 2}},
                 {"Numero:", {Text13, 3}},
                 {"Bairro:", {Text13, 4}},
                 {"Cidade:", {Text13, 5}},
                 {"Codigo Município:", {Text13, 6}},
                 {"Uf:", {Text13, 7}},
                 {"Cep:", {Text13, 8}},
                 {"Telefone:", {Text13, 9}},
                 {"Email:", {Text13, 10}},
                 {"Pais:", {Text13, 11}}});
    g->addWidget(Check7, 6, 0, 1, 2);
    g->addWidget(Command10, 6, 3);
  }

  pannfse = painel(b, "Frame8", "Consultar NFS-e");
  Text5 = b.add<QLineEdit>(QStringLiteral("Text5"), pannfse);
  {
    auto* g = new QVBoxLayout(pannfse);
    g->addWidget(Text5);
    b.buttons(nullptr, pannfse, {{CommandXPFree11, "CommandXPFree11", "Consultar", [this] {
                                    t[11]->setText(Text5->text());
                                    t_LostFocus(11);
                                    pannfse->hide();
                                  }}});
    for (int i : {0, 1}) {
      QRadioButton* o = b.add(Option8, i, pannfse);
      o->setText(i == 0 ? QStringLiteral("Consultar pelo Nº RPS") : QStringLiteral("Consultar pelo Nº NFSe"));
      g->addWidget(o);
    }
    Option8[0]->setChecked(true);
    g->addWidget(CommandXPFree11);
  }

  panvisio = painel(b, "panvisio", "Compor a Nota");
  {
    auto* g = new QGridLayout(panvisio);
    // The composition from the quote.
    b.buttons(nullptr, panvisio,
              {{CommandXPFree6, "CommandXPFree6", "Continuar...", [this] { chamadas << QStringLiteral("Continuar..."); }},
               {CommandXPFree7, "CommandXPFree7", "Cancelar"}});
    static constexpr const char* opcoesnota[] = {"Usar os Preços do Orçamento",
                                                 "Usar o Desconto do Orçamento",
                                                 "Remover Os Serviços 10000 (Se houver)",
                                                 "Remover Os Serviços 60000 (Se houver)",
                                                 "Remover As peças e Material de Revenda (Se houver)",
                                                 "Agrupar os Itens Iguais",
                                                 "Usar as Descrições do Orçamento",
                                                 "Incluir os Itens Sem Valor",
                                                 "Remover os Serviços Livres",
                                                 "Remover os Produtos Livres",
                                                 "Remover os Produtos Novos",
                                                 "Incluir o Número do Orçamento",
                                                 "",
                                                 "Colocar o Valor na Descrição"};
    int n = 0;
    for (int i = 0; i < 14; ++i) {
      if (i == 12) continue;
      QCheckBox* x = b.add(chnota, i, panvisio);
      x->setText(QString::fromUtf8(opcoesnota[i]));
      g->addWidget(x, n % 7, n / 7);
      ++n;
    }
    g->addWidget(CommandXPFree6, 7, 0);
    g->addWidget(CommandXPFree7, 7, 1);
  }

  panserv = painel(b, "panserv", "Serviços");
  {
    auto* g = new QGridLayout(panserv);
    QCheckBox** caixas[] = {&ch0, &CH1, &CH2, &CH3, &CH4, &CH5, &CH6};
    for (int i = 0; i < 7; ++i) {
      const QString nome = i == 0 ? QStringLiteral("ch0") : QStringLiteral("CH%1").arg(i);
      *caixas[i] = b.add<QCheckBox>(nome, panserv);
      (*caixas[i])->setText(QStringLiteral("&%1-").arg(i + 1));
      (*caixas[i])->setMinimumWidth(ui::twips(1800));
      g->addWidget(*caixas[i], i % 4, i / 4);
    }
    b.buttons(g, panserv, {{OK, "OK", "OK", &pedidos::Ok_Click, {3, 1}}});
  }
  panserv1 = painel(b, "panserv1", "Preços");
  {
    auto* g = new QVBoxLayout(panserv1);
    c1 = caixa(b, panserv1, "c1", "0");
    C2 = caixa(b, panserv1, "C2", "0");
    c3 = caixa(b, panserv1, "c3", "0");
    Check3D1 = caixa(b, panserv1, "Check3D1", "");
    b.buttons(nullptr, panserv1, {{Command3D1, "Command3D1", "OK", &pedidos::Command3D1_Click}});
    for (QWidget* w : std::initializer_list<QWidget*>{c1, C2, c3, Check3D1, Command3D1}) {
      w->setMinimumWidth(ui::twips(1800));
      g->addWidget(w);
    }
  }

  PANNATURA = painel(b, "PANNATURA", "Naturezas de Operação");
  Option1 = b.add<QRadioButton>(QStringLiteral("Option1"), PANNATURA);
  Option1->setText(QStringLiteral("Ordem Alfabética"));
  Option2 = b.add<QRadioButton>(QStringLiteral("Option2"), PANNATURA);
  Option2->setText(QStringLiteral("Ordem Numérica"));
  {
    auto* g = new QHBoxLayout(PANNATURA);
    g->addWidget(Option1);
    g->addWidget(Option2);
    // The nature picker's choice.
    b.buttons(g, PANNATURA, {{perf, "perf", "Ok", [this] { chamadas << QStringLiteral("perf"); }}});
  }

  grfd = b.add<QGroupBox>(QStringLiteral("grfd"));
  grfd->setTitle(QStringLiteral("Fazer Estas Notas"));
  grfd->hide();
}

QString pedidos::texto(int Index) const {
  if (Index == 16) return t16->toPlainText();
  if (Index == 49) return t49->toPlainText();
  return t[Index]->text();
}

void pedidos::escreve(int Index, const QString& valor) {
  if (Index == 16)
    t16->setPlainText(valor);
  else if (Index == 49)
    t49->setPlainText(valor);
  else
    t[Index]->setText(valor);
}

void pedidos::Form_Load() {
  // The tax situations of the company's regime.
  Combo4->clear();
  if (common::empresa().crtempresa != QLatin1String("1"))
    Combo4->addItems({QStringLiteral("00"), QStringLiteral("10"), QStringLiteral("20"), QStringLiteral("30"),
                      QStringLiteral("40"), QStringLiteral("41"), QStringLiteral("50"), QStringLiteral("51"),
                      QStringLiteral("60"), QStringLiteral("70"), QStringLiteral("90"), QStringLiteral("P10"),
                      QStringLiteral("P90"), QStringLiteral("S41")});
  else
    Combo4->addItems({QStringLiteral("101"), QStringLiteral("102"), QStringLiteral("103"), QStringLiteral("201"),
                      QStringLiteral("202"), QStringLiteral("203"), QStringLiteral("300"), QStringLiteral("400"),
                      QStringLiteral("500"), QStringLiteral("900")});
  estado.dataultimanota = ui::clock().today();
  estado.verificaratraso = false;
}

void pedidos::Form_Activate() {
  if (estado.verificaratraso) return;
  // The service invoice shows its service description.
  Frame1->setVisible(common::shared().tiponota == 4);
}

void pedidos::nat_Click() {
  if (!naturezaspermitidas()) {
    common::exibemensagem(QStringLiteral("Você Não tem Permissão para Cadastrar Naturezas de Operação"));
    return;
  }
  ui::forms().show(QStringLiteral("naturezas"));
}

void pedidos::Command1_Click() {
  if (naturezaspermitidas()) ui::forms().show(QStringLiteral("naturezas"));
}

void pedidos::observacoes(const QString& alvo, bool escolha) {
  common::shared().opcaoform = alvo;
  ui::FormBase* cadob = ui::forms().get(QStringLiteral("CADOB"));
  if (!cadob) return;
  if (escolha) {
    // The register picks: its box and Ok are put away under its grid.
    for (const char* nome : {"t(0)", "CommandXPFree20"})
      if (QWidget* w = cadob->control(QString::fromLatin1(nome))) w->setEnabled(false);
    cadob->setWindowTitle(QStringLiteral("Selecione"));
    if (auto* legenda = cadob->control<QLabel>(QStringLiteral("Label1")))
      legenda->setText(QStringLiteral("De duplo click para selecionar!!"));
    if (QWidget* grade = cadob->control(QStringLiteral("DataGrid1"))) {
      grade->raise();
      grade->setGeometry(grade->x(), ui::twips(240), grade->width(), grade->height() * 2);
    }
  }
  ui::forms().show(QStringLiteral("CADOB"), ui::ShowMode::Modal);
}

// Stand-ins of the composition, loading and item rules.
void pedidos::iniciarnota(bool limpa) {
  chamadas << (limpa ? QStringLiteral("iniciarnota limpa") : QStringLiteral("iniciarnota"));
}
void pedidos::Remonta() { chamadas << QStringLiteral("Remonta"); }
void pedidos::Timer1_Timer() {
  Timer1->stop();
  Rtimer();
}
void pedidos::Rtimer() { chamadas << QStringLiteral("Rtimer %1").arg(common::shared().etapa); }

}  // namespace fiscal
