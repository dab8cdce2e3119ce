#include "registers/cobertura.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "common/form_behaviour.h"
#include "common/keys.h"
#include "common/save_conflict.h"
#include "platform/db/values.h"
#include "platform/ui/form_builder.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/keys.h"
#include "platform/ui/widgets/number_box.h"
#include "platform/ui/widgets/select_on_focus.h"
#include "registers/amount_boxes.h"
#include "registers/coverage_record.h"
#include "registers/form_menus.h"
#include "registers/step_error.h"
#include "security/form_frame.h"
#include "security/rights.h"

namespace registers {
namespace {

// The percentage boxes: caption, and the box's place in the two columns
// (inspection, recharge, painting, test; new, free, exchange basis, extras).
struct Percentual {
  int indice;
  const char* legenda;
  int linha;
  int coluna;
};
// In the order Enter goes through them: row by row.
constexpr Percentual kPercentuais[] = {{3, "% na Inspeçao", 0, 0}, {4, "% Em Novos", 0, 1},   {1, "% na Recarga", 1, 0},
                                       {5, "% Em Livres", 1, 1},   {0, "% na Pintura", 2, 0}, {6, "% A Base de Troca", 2, 1},
                                       {2, "% no Teste", 3, 0},    {7, "% Em Extras", 3, 1}};

}  // namespace

cobertura::cobertura() : ui::FormBase(QStringLiteral("cobertura")) {
  setWindowTitle(QStringLiteral("Cadastrar Empresa de Cobertura"));

  auto* barra = new QMenuBar(this);
  QMenu* op = barra->addMenu(QStringLiteral("&Opções"));
  op->setObjectName(QStringLiteral("op"));
  sai = itemmenu(op, "sai", "Sair", QKeySequence(Qt::Key_F12));
  // "Conteúdo" and "Localizar" do nothing on this form.
  QMenu* ajuda = barra->addMenu(QStringLiteral("&?"));
  ajuda->setObjectName(QStringLiteral("Ajuda"));
  itemmenu(ajuda, "conteudo", "Conteúdo", QKeySequence(Qt::Key_F1));
  itemmenu(ajuda, "loca", "&Localizar", QKeySequence(Qt::CTRL | Qt::Key_L));
  QAction* tarvo = itemmenu(ajuda, "tarvo", "Sobre o Tarvendo 10.0", QKeySequence(Qt::CTRL | Qt::Key_N));

  ui::FormBuilder b(*this);
  GR = b.add<QGroupBox>(QStringLiteral("GR"));
  QGroupBox* legenda = b.add(fr, 0);
  legenda->setTitle(QStringLiteral("Legenda"));
  QGroupBox* lema = b.add(fr, 1);
  lema->setTitle(QStringLiteral("Lema"));

  auto* empresa = new QGridLayout(GR);
  const auto rotulo = [this](QGridLayout* g, const char* texto, int linha, int coluna) {
    g->addWidget(new QLabel(QString::fromUtf8(texto), this), linha, coluna);
  };
  const auto linha = [&](QWidget* pai, int i, int largura) {
    QLineEdit* e = b.add(t, i, pai);
    e->setMaxLength(largura);
    return e;
  };
  const auto varias = [&](QWidget* pai, int i) {
    auto* e = b.add<QPlainTextEdit>(QStringLiteral("t(%1)").arg(i), pai);
    e->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    e->setTabChangesFocus(true);
    return e;
  };
  // The company, in the order Enter goes through it: the telephone before the postcode.
  struct Caixa {
    int indice;
    const char* legenda;
    int largura;
    int linha;
    int coluna;
    int colunas;
  };
  const Caixa caixas[] = {{0, "Empresa", 80, 0, 0, 4},      {1, "Nome Fantasia", 35, 2, 0, 2}, {2, "Endereço", 35, 2, 2, 2},
                          {3, "Bairro", 20, 4, 0, 1},       {4, "Cidade", 20, 4, 1, 1},        {6, "Telefone", 15, 4, 3, 1},
                          {5, "Cep", 9, 4, 2, 1},           {7, "Fax", 15, 6, 0, 1},           {8, "Cnpj", 18, 6, 1, 1},
                          {9, "Inscriçao Est", 18, 6, 2, 1}};
  for (const Caixa& c : caixas) {
    rotulo(empresa, c.legenda, c.linha, c.coluna);
    empresa->addWidget(linha(GR, c.indice, c.largura), c.linha + 1, c.coluna, 1, c.colunas);
  }

  auto* l0 = new QHBoxLayout(legenda);
  t10 = varias(legenda, 10);
  l0->addWidget(t10, 1);
  auto* percentuais = new QGridLayout;
  for (const Percentual& p : kPercentuais) {
    ui::MaskedEdit* e = b.add(m, p.indice, legenda);
    e->setAlignment(Qt::AlignRight);
    rotulo(percentuais, p.legenda, 2 * p.linha, p.coluna);
    percentuais->addWidget(e, 2 * p.linha + 1, p.coluna);
  }
  l0->addLayout(percentuais);

  auto* l1 = new QGridLayout(lema);
  t11 = varias(lema, 11);
  l1->addWidget(t11, 0, 0, 1, 3);
  const char* const condicoes[] = {"Validade do Orç", "Condicoes de Pag", "Prazo de Entrega"};
  for (int i = 0; i < 3; ++i) {
    rotulo(l1, condicoes[i], 1, i);
    l1->addWidget(linha(lema, 12 + i, 18), 2, i);
  }
  rotulo(l1, "Obs:", 3, 0);
  t15 = varias(lema, 15);
  l1->addWidget(t15, 4, 0, 1, 3);

  // Keys: Enter moves on and Esc closes (and so saves) in the text boxes;
  // leaving one fixes its text.
  b.onKeyPress(t, [this](int, int& KeyAscii) { security::frameKeyPress(*this, KeyAscii); });
  b.onKeyDown(t, [](int, int& KeyCode, int) { common::navegaseta(KeyCode); });
  b.onGotFocus(t, [this](int Index) { ui::selectOnFocus(t[Index], ui::FocusSelection::WholeText); });
  b.onLostFocus(t, &cobertura::t_LostFocus);
  for (const auto& [caixa, posicao] : {std::pair{t10, 10}, std::pair{t11, 11}, std::pair{t15, 15}}) {
    QPlainTextEdit* e = caixa;
    const int i = posicao;
    b.onKeyPress(e, [this](int& KeyAscii) { security::frameKeyPress(*this, KeyAscii); });
    b.onGotFocus(e, [e] { ui::selectOnFocus(e); });
    b.onLostFocus(e, [this, i] { escreve(i, textocobertura(i, texto(i))); });
  }
  // The percentages, each taking what its column holds.
  for (int i : m.indices())
    ui::setNumberBox(*m[i], QStringLiteral("mestre1"), QStringLiteral("COBERTURA"),
                     QString::fromUtf8(colunascobertura()[size_t(kTextosCobertura + i)].nome));
  b.onKeyPress(m, &cobertura::m_KeyPress);
  b.onKeyDown(m, [](int, int& KeyCode, int) { common::navegaseta(KeyCode); });
  b.onGotFocus(m, [this](int Index) { ui::selectOnFocus(m[Index], ui::FocusSelection::WholeText); });
  b.onClick(sai, [this] { closeForm(); });
  b.onClick(tarvo, [] {
    if (ui::forms().has(QStringLiteral("Tarvendo"))) ui::forms().show(QStringLiteral("Tarvendo"), ui::ShowMode::Modal);
  });

  auto* layout = new QVBoxLayout(this);
  layout->setMenuBar(barra);
  layout->addWidget(GR);
  auto* quadros = new QHBoxLayout;
  quadros->addWidget(legenda, 1);
  quadros->addWidget(lema, 1);
  layout->addLayout(quadros, 1);
  resize(1000, 560);
}

QString cobertura::texto(int i) const {
  if (i == 10) return t10->toPlainText();
  if (i == 11) return t11->toPlainText();
  if (i == 15) return t15->toPlainText();
  if (i >= kTextosCobertura) return m[i - kTextosCobertura]->text();
  return t[i]->text();
}

void cobertura::escreve(int i, const QString& valor) {
  if (i == 10)
    t10->setPlainText(valor);
  else if (i == 11)
    t11->setPlainText(valor);
  else if (i == 15)
    t15->setPlainText(valor);
  else if (i >= kTextosCobertura)
    m[i - kTextosCobertura]->setText(valor);
  else
    t[i]->setText(valor);
}

void cobertura::Form_Load() {
  security::frameLoad(*this);
  try {
    garantecobertura(common::bnc());
    lerow();
  } catch (const std::exception& e) {
    avisaerro(1, e);
  }
}

void cobertura::lerow() {
  db::LoadedRow lido;
  lidos_ = lecobertura(common::bnc(), &lido, &chave_);
  tela_.loaded(chave_.toString(), lido);
}

void cobertura::Form_Activate() {
  security::frameActivate(*this);
  // Typing not yet saved gives way to the row read at loading.
  for (int i = 0; i < kTextosCobertura + kNumerosCobertura; ++i) escreve(i, lidos_.value(i));
}

void cobertura::Form_QueryUnload(int&, int) { security::frameQueryUnload(); }

void cobertura::Form_Unload(int& Cancel) {
  if (security::direitos().podegravar) {
    QStringList valores;
    for (int i = 0; i < kTextosCobertura + kNumerosCobertura; ++i) valores << texto(i);
    // The row read at loading takes only what its user changed.
    if (!common::gravaperguntando(
            db::isNull(chave_) ? std::nullopt : tela_.forSave(chave_.toString()),
            [&](const std::optional<db::LoadedRow>& lido) -> std::optional<db::RowClaim> {
              try {
                return gravacobertura(common::bnc(), valores, lido, chave_);
              } catch (const std::exception& e) {
                avisaerro(3, e);  // the stored row stays as it was
                return std::nullopt;
              }
            },
            [&] {
              lerow();
              for (int i = 0; i < kTextosCobertura + kNumerosCobertura; ++i) escreve(i, lidos_.value(i));
            })) {
      // Nothing saved: the form stays open with the boxes as they show.
      Cancel = 1;
      return;
    }
  }
  security::frameUnload(*this);
}

void cobertura::t_LostFocus(int Index) { t[Index]->setText(textocobertura(Index, t[Index]->text())); }

// Esc does nothing in the percentages.
void cobertura::m_KeyPress(int Index, int& KeyAscii) { teclavalor(*this, *m[Index], KeyAscii, false); }

}  // namespace registers
