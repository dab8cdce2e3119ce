// The item line's codes: the fiscal classification (CEST, NCM, the line's
// nature), the item code with its material, extra service, service and
// short-code branches, the combo boxes and the price and kind panels.
#include <QCheckBox>
#include <QComboBox>
#include <utility>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

#include "common/form_behaviour.h"
#include "common/issuing_company.h"
#include "common/keys.h"
#include "common/menu_path.h"
#include "common/msgxp.h"
#include "common/pickers.h"
#include "common/shared.h"
#include "common/system_settings.h"
#include "fiscal/item_amounts_record.h"
#include "fiscal/item_record.h"
#include "fiscal/pedidos/pedidos.h"
#include "fiscal/pedidos/pedidos_rules.h"
#include "platform/db/data_control.h"
#include "platform/db/record_set.h"
#include "platform/db/shared_record_sets.h"
#include "platform/db/values.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/step_runner.h"
#include "platform/ui/widgets/floating_panel.h"
#include "platform/ui/widgets/twips.h"
#include "registers/ncm_record.h"
#include "registers/register_values.h"
#include "registers/service_pricing.h"

namespace fiscal {
namespace {

db::RecordSet& rsservicos() { return db::sharedRecordSet(QStringLiteral("rsservicos")); }

// A rate of a row as a box shows it: plain number text, "0" for null.
QString numerodacoluna(const QVariant& v) { return db::isNull(v) ? QStringLiteral("0") : textosimples(db::toDouble(v)); }
// A price of a row as a box shows an amount: "0,00" for null.
QString quantiadacoluna(const QVariant& v) {
  return db::isNull(v) ? zerodacaixa(16) : db::Money::fromDouble(db::toDouble(v)).formatKept();
}
QString quantiadacoluna(const std::optional<db::Money>& v) { return v ? v->formatKept() : zerodacaixa(16); }
QString textodacoluna(const QVariant& v) { return db::isNull(v) ? QString() : db::toText(v); }

}  // namespace

// Adds to the caller's runner the steps for the box just left: 30, 48 or 47, while another Index
// adds none. The steps run after this method has returned, so encerra is captured by copy; s may
// be captured by reference because it names the shared object, not a local.
void pedidos::passosclassificacao(ui::StepRunner& r, int Index, const Fim& encerra) {
  const common::Shared& s = common::shared();
  if (Index == 30) {
    // A blank CEST is accepted. An unregistered one is cleared and the cursor goes back to the box
    // before encerra is called.
    r.step(80, [this, &s, encerra] {
      if (texto(30).trimmed().isEmpty()) return;
      if (registers::cestcadastrado(common::bnc(), texto(30))) return;
      ui::dialogs().msgBox(QStringLiteral("CEST Não Cadastrado!!"), ui::vbExclamation | ui::vbOKOnly, s.titulomsg);
      escreve(30, QString());
      t[30]->setFocus();
      encerra();
    });
  }
  if (Index == 48) {
    r.step(85, [this, &s, encerra] {
      // An empty NCM ends here and leaves the rates in 64 and 65 as they were, whereas an
      // unregistered one below clears the code and zeroes both.
      if (texto(48).isEmpty()) {
        encerra();
        return;
      }
      const std::optional<NcmNota> ncm = ncmdanota(common::bnc(), texto(48));
      if (!ncm) {
        escreve(48, QString());
        zera({64, 65});
        common::exibemensagem(common::comcaminho(QStringLiteral("NCM Não Cadastrado!!"), common::caminhos::ncm()), 48,
                              s.titulomsg);
        return;
      }
      // The NCM's CEST replaces whatever box 30 held, and a null CEST empties it.
      escreve(30, textodacoluna(ncm->cest));
      // A null rate zeroes both boxes; a rate that is present goes to 64 and leaves 65 untouched.
      if (db::isNull(ncm->alicotanac)) {
        zera({64, 65});
      } else {
        m[64]->setText(textosimples(db::toDouble(ncm->alicotanac)));
      }
    });
  }
  if (Index == 47) {
    r.step(90, [this, &s, encerra] {
      if (texto(47).isEmpty()) {
        encerra();
        return;
      }
      // A nature is accepted on the line for note kinds 1 and 3. For another kind the box is
      // emptied without a message.
      if (s.tiponota != 1 && s.tiponota != 3) {
        escreve(47, QString());
        encerra();
        return;
      }
      const std::optional<NaturezaNota> n = lenatureza(common::bnc(), texto(47));
      if (!n) {
        common::exibemensagem(
            common::comcaminho(QStringLiteral("Não Cadastrado!!\rA natureza de operação (CFOP) digitada não existe."), common::caminhos::naturezas()), 48,
            s.titulomsg);
        escreve(47, QString());
        t[47]->setFocus();
        return;
      }
      // A null flag counts as taxable: the boxes are zeroed when the nature says outright that it
      // is not.
      if (!db::isNull(n->tributavel) && !db::toFlag(n->tributavel))
        zera({32, 33, 37, 38, 39});
    });
  }
}

// Picks the branch by length first and then by first character. "7" is cleared and returns true,
// "612" goes to codigocurto, "L0001" takes the note's ICMS rate, "60001" is an extra service,
// "10001" a service and "20001" a material. The length test has to come first, or a short code
// beginning with 6 or 1 would be looked up as a full one.
bool pedidos::codigoitem() {
  // IPI base, rate and amount, and the taxable percentage, are reset before any lookup, so a code
  // that finds no row does not keep the previous item's values. material() also relies on these
  // zeros when it skips its IPI steps.
  zera({37, 38, 39});
  estado.aliquotas.percentualtributavel = 100;
  const QString codigo = texto(10);
  // A line carries only its own item's unit, CEST, GTIN, NCM and ICMS-ST.
  if (std::exchange(codigolido_, codigo) != codigo) {
    // The exchange stores the new code while comparing it with the old one, so this clearing runs
    // once per change of code. Leaving the box again with the same code does not empty these boxes
    // here.
    for (int i : {30, 42, 48, 62}) escreve(i, QString());
    zera({34, 35, 36, 64, 65});
  }
  if (codigo.size() < 2) {
    escreve(10, QString());
    return true;
  }
  if (codigo.size() != 5) {
    codigocurto();
    return false;
  }
  if (codigo.startsWith(u'L')) {
    m[7]->setText(textosimples(estado.aliquotas.aliquotaicms));
    m[8]->setEnabled(false);
    return false;
  }
  if (codigo.startsWith(u'6')) return servicoextra();
  if (codigo.startsWith(u'1')) return servico();
  return material();
}

// Refreshes the rate in 64 from the NCM in box 48. An unregistered NCM leaves 64 as it is, without
// a message, and a null rate shows "0". The callers write box 48 first, since the code is read
// from there.
void pedidos::impostoncm() {
  const std::optional<NcmNota> ncm = ncmdanota(common::bnc(), texto(48));
  if (ncm) m[64]->setText(numerodacoluna(ncm->alicotanac));
}

// Fills the line from the product's row in numbered steps, where jump() names the step to go on
// from. Later steps read back what earlier ones wrote in the boxes (price, situation, rates,
// bases), so their order matters. The result is true when the nature is an entry, and false when
// the row is missing or the steps run to the end.
bool pedidos::material() {
  common::Shared& s = common::shared();
  db::RecordSet& rs = rsmateriais();
  bool baixa = false;
  bool encerra = false;
  const auto coluna = [&rs](const char* nome) { return rs.value(QString::fromLatin1(nome)); };
  ui::StepRunner r;
  r.step(10, [&] { registers::abreproduto(rs, common::bnc(), texto(10)); });
  // With no product row the remaining steps are skipped and the method returns false, leaving the
  // boxes as codigoitem() left them.
  r.step(20, [&] {
    if (rs.count() == 0) r.jump(FimDaSaida);
  });
  r.step(30, [&] {
    m[7]->setEnabled(true);
    m[8]->setEnabled(false);
  });
  // Columns 1 and 2 are read by position, so the order of the columns that abreproduto selects is
  // part of the contract.
  r.step(40, [&] { escreve(19, textodacoluna(rs.value(1))); });
  // A null "baixar" leaves baixa false and skips the cost centre check. The warning does not stop
  // the line, and baixa keeps its value for the lot in step 220.
  r.step(50, [&] {
    const QVariant baixar = coluna("baixar");
    if (db::isNull(baixar)) return;
    baixa = db::toFlag(baixar);
    if (db::toText(coluna("cc")).isEmpty())
      common::exibemensagem(QStringLiteral("Este Produto Não tem Centro de Custo Cadastrado!! \r"
                                           "Não Será possivel a Baixa Automatica!"),
                            48, s.titulomsg);
  });
  r.step(60, [&] {
    const QVariant tributavel = coluna("tributavel em");
    // Both null and 0 mean fully taxable: either becomes 100, while a stored 60 stays 60.
    estado.aliquotas.percentualtributavel = db::isNull(tributavel) ? 100 : db::toDouble(tributavel);
    if (estado.aliquotas.percentualtributavel == 0) estado.aliquotas.percentualtributavel = 100;
  });
  // The price must be in box 16 before steps 151, 173 and 174, which calculate from it. Step 210
  // writes it again, but an entry nature ends before that and keeps this value.
  r.step(70, [&] { m[16]->setText(quantiadacoluna(coluna("VALOR UNITARIO"))); });
  r.step(80, [&] { escreve(30, textodacoluna(coluna("cest"))); });
  r.step(90, [&] { m[66]->setText(quantiadacoluna(coluna("VALOR UNITARIO"))); });
  // A null situation leaves the combo's choice alone, and one that is not in the list selects the
  // first entry. Step 180 works out the ICMS rate from this choice.
  r.step(100, [&] {
    const QVariant cst = rs.value(2);
    if (db::isNull(cst)) return;
    const int i = Combo4->findText(db::toText(cst), Qt::MatchExactly);
    Combo4->setCurrentIndex(i >= 0 ? i : 0);
  });
  // The product's NCM is read from the column "EMPENHO". Without one the cursor goes to the
  // quantity, but the return leaves just this step and the rest still run.
  r.step(110, [&] {
    const QString ncm = textodacoluna(coluna("EMPENHO"));
    if (ncm.isEmpty()) {
      m[6]->setFocus();
      return;
    }
    escreve(48, ncm);
    impostoncm();
  });
  r.step(120, [&] { escreve(62, textodacoluna(coluna("gtin"))); });
  r.step(130, [&] { escreve(42, textodacoluna(coluna("UNIDADE MEDIDA"))); });
  // The rate is "0" for a company with empresaepp set, whatever the product says, and also for a
  // null IPI.
  r.step(140, [&] {
    const QVariant ipi = coluna("IPI");
    m[38]->setText(!common::empresa().empresaepp && !db::isNull(ipi) ? textosimples(db::toDouble(ipi)) : QStringLiteral("0"));
  });
  // Without a positive IPI rate the base and amount steps are skipped, and boxes 37 and 39 keep
  // the zeros set in codigoitem().
  r.step(150, [&] {
    if (!(numerorequerido(m[38]->text()) > 0)) r.jump(170);
  });
  r.step(151, [&] { m[37]->setText(baseipipleno(numerorequerido(m[6]->text()), moedarequerida(m[16]->text())).formatKept()); });
  // The amount is taken from the base as shown in box 37, so step 151 has to run first.
  r.step(152,
         [&] { m[39]->setText(ipidabasepleno(numerorequerido(m[38]->text()), moedarequerida(m[37]->text())).formatKept()); });
  // Null counts as no ICMS-ST. Steps 171 to 174 are then skipped and boxes 34 to 36 keep their
  // contents.
  r.step(170, [&] {
    const QVariant st = coluna("tributavel em1");
    if (db::isNull(st) || !db::toFlag(st)) r.jump(180);
  });
  r.step(171, [&] { m[34]->setText(textosimples(estado.aliquotas.aliquotaicmsst)); });
  r.step(172, [&] {
    if (!(numerorequerido(m[34]->text()) > 0)) r.jump(180);
  });
  r.step(173, [&] {
    const AliquotasNota a = aliquotasdalinha();
    m[35]->setText(
        formatanota(baseicmsst(numerorequerido(m[6]->text()), moedarequerida(m[16]->text()), a.fatoricmsst, a.decimais),
                    estado.formatovalor));
  });
  // The base is read back from box 35, so the amount follows the formatted base and not the
  // unrounded result of step 173.
  r.step(174, [&] {
    m[36]->setText(icmsstdabase(numerorequerido(m[34]->text()), moedarequerida(m[35]->text()), numerorequerido(m[6]->text()),
                                moedarequerida(m[16]->text()), estado.aliquotas.creditoicms)
                       .formatKept());
  });
  // The product's own rate wins over the note's. With 18 in estado, a null column gives 18, a
  // stored 12 gives 12 and a stored 0 stays 0, before the situation in Combo4 is applied.
  r.step(180, [&] {
    const QVariant icms = coluna("ALICOTA ICMS");
    const double aliquota = db::isNull(icms) ? estado.aliquotas.aliquotaicms : db::toDouble(icms);
    m[7]->setText(textosimples(aliquotaicmsdasituacao(Combo4->currentText(), aliquota)));
  });
  // When flag 0 of the nature is off, the rate just written by step 180 is zeroed and the
  // percentage from step 60 goes back to 100. Run any earlier, step 180 would overwrite the zero.
  r.step(190, [&] {
    if (estado.flagsnatureza[0]) return;
    zera({7});
    m[7]->setEnabled(true);
    m[8]->setEnabled(false);
    estado.aliquotas.percentualtributavel = 100;
  });
  // An entry nature ends the line here with a true result, so the price is not rewritten and the
  // lot in box 20 is not touched.
  r.step(200, [&] {
    if (!estado.naturezaentrada) return;
    encerra = true;
    r.jump(FimDaSaida);
  });
  // Null, zero and negative prices all become a zero amount in both price boxes.
  r.step(210, [&] {
    const QVariant preco = coluna("VALOR UNITARIO");
    const QString p = !db::isNull(preco) && db::toDouble(preco) > 0 ? quantiadacoluna(preco) : zerodacaixa(16);
    m[16]->setText(p);
    m[66]->setText(p);
  });
  // The first lot is proposed when the product is written off automatically or setting 50 is on;
  // otherwise a lot left from another item is cleared.
  r.step(220, [&] {
    if (baixa || common::configuracoes().ligado(50))
      escreve(20, primeirolote(*lotes, texto(10)));
    else
      escreve(20, QString());
  });
  r.run(falhasaida);
  return encerra;
}

// Works in two passes. With none of the three prices ticked it shows them in panserv1, where
// precoextra_Click() ticks one; when the code is read again the ticked price goes to the line and
// the ticks are cleared. The result is true whenever the service exists.
bool pedidos::servicoextra() {
  std::optional<registers::ServicoExtra> extra;
  bool encerra = false;
  ui::StepRunner r;
  QCheckBox* const caixas[] = {c1, C2, c3};
  r.step(10, [&] {
    extra = registers::leservicoextra(common::bnc(), texto(10));
    if (!extra) r.jump(FimDaSaida);
  });
  r.step(20, [&] {
    m[7]->setEnabled(false);
    m[8]->setEnabled(true);
    escreve(42, QString());
  });
  r.step(30, [&] { escreve(19, extra->servico); });
  r.step(40, [&] {
    encerra = true;
    int escolhida = -1;
    for (int i = 0; i < 3 && escolhida < 0; ++i)
      if (caixas[i]->isChecked()) escolhida = i;
    if (escolhida < 0) {
      // The captions carry the prices themselves: precoextra_Click() reads the chosen caption back
      // as money, so they must stay readable as amounts.
      for (int i = 0; i < 3; ++i) caixas[i]->setText(quantiadacoluna(extra->valor[i]));
      panserv1->show();
      panserv1->raise();
      c1->setFocus();
      if (!extra->ncm.isEmpty()) {
        escreve(48, extra->ncm);
        impostoncm();
      }
      return;
    }
    escreve(19, extra->servico);
    const QString preco = quantiadacoluna(extra->valor[escolhida]);
    m[16]->setText(preco);
    m[66]->setText(preco);
    if (!extra->ncm.isEmpty()) {
      escreve(48, extra->ncm);
      impostoncm();
    } else {
      m[6]->setFocus();
    }
    // Clearing the ticks makes the next extra service open the panel again instead of taking this
    // choice.
    for (QCheckBox* c : caixas) c->setChecked(false);
  });
  r.run(falhasaida);
  return encerra;
}

// Clears the kinds ticked for an earlier service, together with the textoaux that
// tiposervico_Click() fills, and then opens the kinds panel. The result is false when the service
// does not exist, and the panel is then not opened.
bool pedidos::servico() {
  db::RecordSet& rs = rsservicos();
  bool encerra = false;
  ui::StepRunner r;
  r.step(10, [&] {
    registers::abreservico(rs, common::bnc(), texto(10));
    if (rs.count() == 0) r.jump(FimDaSaida);
  });
  r.step(20, [&] {
    m[7]->setEnabled(false);
    m[8]->setEnabled(true);
    escreve(42, QString());
    common::shared().textoaux.clear();
  });
  r.step(30, [&] {
    for (QCheckBox* c : {ch0, CH1, CH2, CH3, CH4, CH5, CH6}) c->setChecked(false);
  });
  // A null flag leaves ch0 available. When it is disabled, step 70 gives the cursor to CH1, since
  // a disabled box cannot take the focus.
  r.step(40, [&] {
    const QVariant marcar = rs.value(11);
    ch0->setEnabled(db::isNull(marcar) || !db::toFlag(marcar));
  });
  r.step(50, [&] {
    const QString ncm = textodacoluna(rs.value(QStringLiteral("ncm")));
    if (ncm.isEmpty()) return;
    escreve(48, ncm);
    impostoncm();
  });
  r.step(60, [&] {
    panserv->show();
    panserv->raise();
  });
  r.step(70, [&] {
    encerra = true;
    if (ch0->isEnabled())
      ch0->setFocus();
    else
      CH1->setFocus();
  });
  r.run(falhasaida);
  return encerra;
}

// Takes a two-character abbreviation from the settings as a request to pick an item. Other
// lengths, and codes beginning with L in either case, stay as typed.
void pedidos::codigocurto() {
  common::Shared& s = common::shared();
  const QString codigo = texto(10);
  if (codigo.trimmed().size() != 2) return;
  if (codigo.startsWith(u'L', Qt::CaseInsensitive)) return;
  const common::SystemSettings& c = common::configuracoes();
  // A setting left empty is stored as the number 0: no abbreviation.
  const auto abreviatura = [&c](int i) -> std::optional<QString> {
    const QVariant& v = c.configuracao[size_t(i)];
    if (db::isNull(v) || v.typeId() != QMetaType::QString) return std::nullopt;
    return v.toString();
  };
  const std::optional<QString> servicos = abreviatura(27), extras = abreviatura(28), produtos = abreviatura(29);
  const auto escolhe = [&](const QString& opcao) {
    s.opcaoform = opcao;
    escreve(10, common::escolheproduto(t[10]));
  };
  // The typed text itself becomes the option just when all three abbreviations are set and none
  // matches. With "SV", "EX" and "PR" set, "AB" opens the choice for "AB"; with one setting empty,
  // "AB" opens nothing.
  if (servicos && extras && produtos && codigo != *servicos && codigo != *extras && codigo != *produtos) {
    escolhe(codigo);
  } else {
    // Box 10 is read again for each test because escolhe() replaces its text, so a code picked by
    // one test is what the next one compares.
    if (produtos && texto(10) == *produtos) escolhe(texto(10));
    if (servicos && texto(10) == *servicos) escolhe(QStringLiteral("1"));
    if (extras && texto(10) == *extras) escolhe(QStringLiteral("3"));
  }
  // The picked code is taken as a typed one, and the cursor waits in the
  // quantity unless its branch moves it on.
  m[6]->setFocus();
  if (texto(10) != codigo) t_LostFocus(10);
}

// The outer optional says whether the situation is registered, and the inner null that it has no
// rate. A rate of 18 goes to both estado and m(7), null zeroes both, and 0 zeroes the box while
// estado keeps its rate, which material() uses for products without their own.
void pedidos::Combo4_LostFocus() {
  if (naomaterial(texto(10))) return;
  const common::Shared& s = common::shared();
  try {
    const std::optional<QVariant> aliquota = aliquotasituacao(*situacao, Combo4->currentText());
    if (!aliquota) {
      common::exibemensagem(QStringLiteral("Não Cadastrado!"), 48, s.titulomsg);
      return;
    }
    if (!estado.flagsnatureza[0]) {
      estado.aliquotas.aliquotaicms = 0;
      return;
    }
    if (db::isNull(*aliquota)) {
      estado.aliquotas.aliquotaicms = 0;
      zera({7});
    } else if (db::toDouble(*aliquota) > 0) {
      estado.aliquotas.aliquotaicms = db::toDouble(*aliquota);
      m[7]->setText(textosimples(estado.aliquotas.aliquotaicms));
    } else {
      zera({7});
    }
  } catch (const platform::NumberedError& e) {
    // The rate and m(7) stay as they were.
    falhasaida(0, e);
  }
}

void pedidos::combo_KeyPress(int& KeyAscii) {
  if (KeyAscii == 13) common::enviatecla(9, true);
}

// Makes the ticked caption the price of the line and unticks the other choices, so at most one of
// them stays ticked. A caption that does not read as money is copied as it stands.
void pedidos::precoextra_Click(QCheckBox* caixa) {
  if (!caixa->isChecked()) return;
  // The caption is written back as the money amount it reads as.
  const std::optional<db::Money> preco = [&]() -> std::optional<db::Money> {
    try {
      return moedarequerida(caixa->text());
    } catch (const platform::NumberedError&) {
      return std::nullopt;
    }
  }();
  const QString texto = preco ? preco->formatKept() : caixa->text();
  m[16]->setText(texto);
  m[66]->setText(texto);
  for (QCheckBox* outra : {c1, C2, c3, Check3D1})
    if (outra != caixa) outra->setChecked(false);
  if (Command3D1->isVisible()) Command3D1->setFocus();
}

// Sets a zero price and unticks the three priced boxes. servicoextra() looks at those three alone,
// so after this choice it shows the panel again when the code is read.
void pedidos::Check3D1_Click() {
  if (!Check3D1->isChecked()) return;
  zera({16, 66});
  for (QCheckBox* c : {c1, C2, c3}) c->setChecked(false);
  if (Command3D1->isVisible()) Command3D1->setFocus();
}

void pedidos::Command3D1_Click() {
  panserv1->hide();
  if (m[6]->isEnabled()) m[6]->setFocus();
}

void pedidos::tiposervico_Click(int tipo) {
  QCheckBox* const caixas[] = {ch0, CH1, CH2, CH3, CH4, CH5, CH6};
  const bool marcada = caixas[tipo]->isChecked();
  common::Shared& s = common::shared();
  // The position of the kind's abbreviation in [TIPOS DE SERVICOS]. The
  // note's m(7) is the line's ICMS rate, so no kind's cost goes there.
  const int posicao = tipo == 6 ? 11 : tipo * 2 + 1;
  try {
    if (tipo == 5) {
      if (marcada)
        registers::VERIFICA(5, 0, *t[10], false);
      else
        s.textoaux.clear();
      return;
    }
    if (tipo == 6) {
      if (marcada) {
        // Kind 6 excludes the six others, so their ticks are removed before it is registered.
        for (int i = 0; i < 6; ++i) caixas[i]->setChecked(false);
        registers::VERIFICA(1, posicao, *t[10], false);
        s.textoaux = QStringLiteral("SIM");
      } else {
        registers::VERIFICA(0, posicao, *t[10], false);
        s.textoaux.clear();
      }
      return;
    }
    registers::VERIFICA(marcada ? 1 : 0, posicao, *t[10], false);
  } catch (const platform::NumberedError& e) {
    falhasaida(0, e);
  }
}

}  // namespace fiscal
