// The identification sheet's unit in hand: moved between the boxes and the
// unit record, saved, loaded from a saved row and prefilled from the
// client's last service.

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include "common/keys.h"
#include "common/msgxp.h"
#include "common/save_conflict.h"
#include "common/shared.h"
#include "platform/db/connection.h"
#include "platform/db/values.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/widgets/data_grid.h"
#include "platform/ui/widgets/masked_edit.h"
#include "security/logged_user.h"
#include "security/rights.h"
#include "workshop/identifica/identifica.h"

namespace workshop {

Equipamento identifica::unidade() const {
  Equipamento e;
  for (int i : t.indices()) e.t[size_t(i)] = t[i]->text();
  e.t11 = t11->text();
  e.c3 = c3->text();
  e.fabricante = Combo1->currentText();
  e.projeto = Combo2->currentText();
  e.norma = Combo3->currentText();
  for (int i = 0; i < 13; ++i) e.m[size_t(i)] = m[i]->text();
  for (int i = 0; i < 27; ++i) e.ch[size_t(i)] = estado(ch[i]);
  e.aprovado = estado(Check2) != 0;
  e.porpatrimonio = estado(Check1) == 1;
  return e;
}

void identifica::mostra(const Equipamento& e) {
  // Each box is set only where it changes, so its own reactions run as
  // after a user's edit.
  const auto texto = [](QLineEdit* w, const QString& v) {
    if (w->text() != v) w->setText(v);
  };
  for (int i : t.indices())
    if (i != 0) texto(t[i], e.t[size_t(i)]);
  texto(t11, e.t11);
  texto(c3, e.c3);
  Combo1->setEditText(e.fabricante);
  Combo2->setEditText(e.projeto);
  Combo3->setEditText(e.norma);
  for (int i = 0; i < 13; ++i) texto(m[i], e.m[size_t(i)]);
  for (int i = 0; i < 27; ++i) marca(ch[i], e.ch[size_t(i)]);
  Check2->setChecked(e.aprovado);
  t[10]->setToolTip(e.t[10]);
}

void identifica::pegaiten() {
  Equipamento e = unidade();
  workshop::pegaiten(rsgeral, e);
  mostra(e);
  mostramedidas(true);
  unidadelida = UnidadeLida{db::loadedRow(rsgeral), unidade()};
}

void identifica::esqueceunidade(qint64 indice) {
  if (!unidadelida) return;
  const std::optional<QVariant> v = unidadelida->linha.value(QStringLiteral("INDICE"));
  if (!v || db::toInteger(*v) == indice) unidadelida.reset();
}

void identifica::recarregaunidade(const std::optional<db::LoadedRow>& outra) {
  std::optional<QVariant> v = outra ? outra->value(QStringLiteral("INDICE")) : std::nullopt;
  if (!v && unidadelida) v = unidadelida->linha.value(QStringLiteral("INDICE"));
  if (!v) return;
  passo(0, [&] {
    db::RecordSet r = unidadepeloindice(db::connections().get(common::chave::BNC4), db::toInteger(*v));
    if (r.count() == 0) return;
    rsgeral = r;
    pegaiten();
  });
}

void identifica::procuraultimo(const QString&) {
  Equipamento e = unidade();
  if (!workshop::procuraultimo(db::connections().get(common::chave::BNC4), e)) return;
  mostra(e);
  mostramedidas(true);
}

void identifica::OK_Click() {
  indicegravado = 0;
  Equipamento e = unidade();
  // A unit loaded here takes only what its user changed since.
  std::optional<UnidadeLida> lida = unidadelida;
  Gravacao g;
  // The row saved over after a conflict is the loaded unit's, or one the
  // sheet did not load (stored meanwhile in place of a new unit, or named
  // by boxes another form filled): the boxes then go over it as a sheet
  // typed anew.
  if (!common::gravaperguntando(
          lida ? std::optional<db::LoadedRow>(lida->linha) : std::nullopt,
          [&](const std::optional<db::LoadedRow>& linha) {
            if (linha) {
              const auto indice = [](const db::LoadedRow& r) { return r.value(QStringLiteral("INDICE")); };
              if (lida && indice(lida->linha) == indice(*linha))
                lida->linha = *linha;
              else
                lida = UnidadeLida{*linha, Equipamento{}};
            }
            g = gravaequipamento({db::connections().get(common::chave::BNC), db::connections().get(common::chave::BNC4),
                                  db::connections().get(common::chave::BNC6)},
                                 e, security::direitos().podegravar, security::usuario().usuariologado, lida);
            return g.conflito;
          },
          [&] { recarregaunidade(g.conflito ? std::optional<db::LoadedRow>(g.conflito->current) : std::nullopt); }))
    return;
  const QString titulo = common::shared().titulomsg;
  // A service marked for no inspection turned the first level into a recharge.
  for (int i : {8, 9}) marca(ch[i], e.ch[size_t(i)]);
  if (g.resultado == Gravacao::Recusado) {
    common::exibemensagem(g.mensagem, 48, titulo);
    focaem(g.foco);
    return;
  }
  if (g.resultado == Gravacao::Erro) {
    // The fields keep what was typed, for another try.
    if (!g.mensagem.isEmpty()) ui::dialogs().msgBox(g.mensagem, ui::vbOKOnly | ui::vbExclamation, titulo);
    return;
  }
  indicegravado = g.indice;
  unidadelida = g.gravada;
  // The empty number boxes now read 0.
  for (int i = 0; i <= 11; ++i)
    if (m[i]->text() != e.m[size_t(i)]) m[i]->setText(e.m[size_t(i)]);
  if (g.estoque) Label25->setText(QString::number(*g.estoque));
  passo(0, [&] { refazlista(); });
  if (g.reprovado)
    common::exibemensagem(QStringLiteral("Este Equipamento Foi lançado como reprovado!\rSe haviam peças lançadas para o mesmo "
                                         "\rEstas Foram Excluidas!"),
                          48, titulo);
  if (CheckboxXPFree1->isChecked())
    for (int r = 0; r < unidades.count(); ++r)
      if (db::toText(unidades.valueAt(r, 1)) == t[2]->text()) {
        table1->setRow(r);
        break;
      }
  if (Check1->isChecked())
    t[2]->setFocus();
  else
    c3->setFocus();
}

// "...": with "Insp Loc" ticked and a unit in hand, the unit is saved and
// its component checklist opened on it.
void identifica::cmf_Click() {
  if (!ch[17]->isChecked() || t[2]->text().trimmed().isEmpty()) return;
  OK_Click();
  if (indicegravado == 0) return;  // refused or failed: the unit stays for another try
  common::Shared& s = common::shared();
  s.textos[41] = t[2]->text();
  s.textos[42] = QString::number(indicegravado);
  if (ui::forms().has(QStringLiteral("CHECKLIST"))) ui::forms().show(QStringLiteral("CHECKLIST"), ui::ShowMode::Modal);
}

}  // namespace workshop
