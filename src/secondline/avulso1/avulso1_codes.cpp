// The order form's item code: leaving the code box looks the code up
// among the materials, the services and the extra services and fills the
// entry row; a two-character code is a level or one of the shortcuts that
// open a catalogue list; the description may hold no apostrophe.
#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "common/form_behaviour.h"
#include "common/keys.h"
#include "common/msgxp.h"
#include "common/pickers.h"
#include "common/shared.h"
#include "common/system_settings.h"
#include "platform/db/values.h"
#include "platform/ui/keys.h"
#include "platform/ui/widgets/select_on_focus.h"
#include "secondline/avulso1/avulso1.h"

namespace secondline {

namespace {

// The settings' places of the shortcut codes: services, extras, materials.
constexpr int kAtalhoServicos = 27;
constexpr int kAtalhoExtras = 28;
constexpr int kAtalhoMateriais = 29;

QString precotexto(const std::optional<db::Money>& v) { return numerotexto(v.value_or(db::Money())); }

}  // namespace

void avulso1::t_GotFocus(int Index) {
  ui::selectOnFocus(t[Index], ui::FocusSelection::UpToMaxLength);
  panserv->hide();
  panserv1->hide();
}

void avulso1::t1_KeyPress(int Index, int& KeyAscii) {
  if (KeyAscii == ui::vbKeyEscape) {
    KeyAscii = 0;
    panserv->hide();
    closeForm();
  } else if (KeyAscii == ui::vbKeyReturn) {
    KeyAscii = 0;
    if (Index != 0 || !t1[0]->text().isEmpty()) common::enviatecla(ui::vbKeyTab, true);
  }
}

void avulso1::t1_LostFocus(int Index) {
  QLineEdit* caixa = t1[Index];
  const QString texto = caixa->text().trimmed().toUpper();
  if (texto != caixa->text()) caixa->setText(texto);
  if (Index == 0) {
    procuracodigo();
  } else if (Index == 2 && texto.contains(QLatin1Char('\''))) {
    common::exibemensagem(QStringLiteral("Este Itém possui um Apóstrofo na Descriminação.\rIsto Impede o Salvamento deste "
                                         "Itém.\rRetire-o e Salve Novamente"),
                          48, common::shared().titulomsg);
    t1[2]->setFocus();
  }
}

void avulso1::procuracodigo() {
  common::Shared& s = common::shared();
  const QString codigo = t1[0]->text();
  if (codigo.size() >= 5) {
    if (const auto item = procuraitem(common::bnc(), codigo)) {
      switch (item->tipo) {
        case ItemCatalogo::Tipo::Material:
          t1[2]->setText(item->descricao);
          M[0]->setText(precotexto(item->preco));
          M[14]->setText(precotexto(item->preco));
          encontrado = item->podedesconto;
          marcador = item->pagacomissao;
          opt[0]->setChecked(true);
          itemservico = false;
          itemproduto = true;
          return;
        case ItemCatalogo::Tipo::Servico: {
          t1[2]->setText(item->descricao);
          encontrado = item->podedesconto;
          marcador = item->pagacomissao;
          itemservico = true;
          itemproduto = false;
          const PrecosLinha p = precoservico(item->preco, descontoposto(common::bnc5(), t[0]->text()));
          if (p.original) M[14]->setText(numerotexto(*p.original));
          if (p.unitario) M[0]->setText(numerotexto(*p.unitario));
          if (p.desconto) M[12]->setText(numerotexto(*p.desconto));
          s.custoservicos = db::Money();
          s.textos[41].clear();
          // The salesmen's own posts take levels, the outside posts sales,
          // exchanges and courtesies.
          const bool dovendedor = codigodevendedor(t[0]->text());
          for (int i : {0, 1, 7}) opt[i]->setEnabled(!dovendedor);
          for (int i : {5, 6}) opt[i]->setEnabled(dovendedor);
          for (int i : {2, 3, 4}) opt[i]->setEnabled(true);
          panserv->show();
          panserv->raise();
          (opt[1]->isEnabled() ? opt[1] : opt[3])->setFocus();
          return;
        }
        case ItemCatalogo::Tipo::Extra:
          if (QCheckBox* marcada = c1->isChecked() ? c1 : C2->isChecked() ? C2 : c3->isChecked() ? c3 : nullptr) {
            const std::optional<db::Money>& preco = item->precos[marcada == c1 ? 0 : marcada == C2 ? 1 : 2];
            t1[2]->setText(item->descricao);
            M[0]->setText(precotexto(preco));
            M[14]->setText(precotexto(preco));
            for (QCheckBox* c : {c1, C2, c3}) c->setChecked(false);
            return;
          }
          c1->setText(precotexto(item->precos[0]));
          C2->setText(precotexto(item->precos[1]));
          c3->setText(precotexto(item->precos[2]));
          t1[2]->setText(item->descricao);
          encontrado = item->podedesconto;
          marcador = item->pagacomissao;
          panserv1->show();
          panserv1->raise();
          c1->setFocus();
          return;
      }
    }
  }
  if (codigo.isEmpty() || codigo.startsWith(QLatin1Char('L'))) return;
  // A level: the materials of a level code, or "Nivel não cadastrado".
  if (codigo.size() == 2 && codigo != QLatin1String("99") && codigo != QLatin1String("19") && codigo != QLatin1String("69")) {
    if (!temmateriais(common::bnc())) {
      common::exibemensagem(QStringLiteral("Não há registros na tabela de Produtos"), 48, s.titulomsg);
      return;
    }
    if (!materialexiste(common::bnc(), codigo)) {
      common::exibemensagem(QStringLiteral("Nivel não cadastrado"), 48, s.titulomsg);
      t1[0]->clear();
    } else {
      s.opcaoform = codigo;
      t1[0]->setText(common::escolheproduto(t1[0]));
    }
    t1[0]->setFocus();
  }
  // The shortcuts, each on the code as it then stands.
  if (!abrelista(kAtalhoMateriais, Catalogo::Materiais, QStringLiteral("Não há registros na tabela de produtos!! "),
                 QStringLiteral("99")))
    return;
  if (!abrelista(kAtalhoServicos, Catalogo::Servicos, QStringLiteral("Não há registros na tabela de serviços"),
                 QStringLiteral("1")))
    return;
  abrelista(kAtalhoExtras, Catalogo::Extras, QStringLiteral("Não há registros na tabela de extras"), QStringLiteral("3"));
}

// The list of a catalogue when the code is its shortcut; false when the
// catalogue is empty (the message shown).
bool avulso1::abrelista(int atalho, Catalogo catalogo, const QString& vazia, const QString& lista) {
  const QString codigo = t1[0]->text();
  if (codigo.isEmpty() || codigo != db::toText(common::configuracoes().configuracao[size_t(atalho)])) return true;
  common::Shared& s = common::shared();
  if (!catalogotemlinhas(common::bnc(), catalogo)) {
    common::exibemensagem(vazia, 48, s.titulomsg);
    return false;
  }
  s.opcaoform = lista;
  t1[0]->setText(common::escolheproduto(t1[0]));
  t1[0]->setFocus();
  return true;
}

}  // namespace secondline
