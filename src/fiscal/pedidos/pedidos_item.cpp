// The item routine of the note form: a run started by Timer1's tick adds
// or changes the line of the item boxes in the note's working items (its
// total, the service's components, the product's tax data, the twin
// question, the row with its shares), then the totals and the closing
// follow.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

#include "common/fixed_fields.h"
#include "common/issuing_company.h"
#include "common/keys.h"
#include "common/msgxp.h"
#include "common/shared.h"
#include "common/system_settings.h"
#include "fiscal/item_amounts_record.h"
#include "fiscal/item_record.h"
#include "fiscal/item_row_record.h"
#include "fiscal/note_opening_record.h"
#include "fiscal/pedidos/pedidos.h"
#include "fiscal/pedidos/pedidos_rules.h"
#include "platform/db/data_control.h"
#include "platform/db/record_set.h"
#include "platform/db/values.h"
#include "platform/numbered_error.h"
#include "platform/ui/clock.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/step_runner.h"
#include "registers/register_values.h"
#include "registers/service_pricing.h"

namespace fiscal {
namespace {

const QString SemNcm = QStringLiteral(
    "Atenção Existem produtos Sem o NCM Cadastrado Não será possivel salvar esta Nota!!\r"
    " O CAMPO NCM É OBRIGATORIO");

bool ajuste(int posicao) { return db::toFlag(common::configuracoes().configuracao[size_t(posicao)]); }

// The text boxes the line's routines read (those the form has).
constexpr int CaixasDeTexto[] = {0, 10, 11, 13, 19, 20, 30, 42, 47, 48, 49, 62};

}  // namespace

// etapa is taken before the item phase so that the totals get the one this tick began with. A
// false from faseitem ends the run before the totals.
void pedidos::Rtimer() {
  common::Shared& s = common::shared();
  ui::StepRunner r;
  r.step(0, [&] {
    const int etapa = s.etapa;
    if (faseitem()) totaisdanota(etapa);
  });
  r.run([](int, const platform::NumberedError& e) {
    ui::dialogs().msgBox(
        (QStringLiteral("Erro.: %1 na linha : 0").arg(e.number()) + QStringLiteral(" - ") + platform::errorText(e)),
        ui::vbExclamation, QStringLiteral("Rtimer"));
    return ui::StepRunner::stop();
  });
}

bool pedidos::faseitem() {
  // Back to 100 on every run, as dadosdoproduto may have left a reduced percentage from the
  // product before.
  estado.aliquotas.percentualtributavel = 100;
  for (int i : m.indices())
    if (m[i]->text().trimmed().isEmpty()) zera({i});
  const int etapa = common::shared().etapa;
  // At 0 the timer is left running and no line is added; at any other value it stops first. The
  // item routine opens message boxes, and a timer still running could tick while one is open.
  if (etapa == 0) return true;
  Timer1->stop();
  return etapa != 1 || itemdalinha();
}

void pedidos::totaldoitem() {
  if (Combo7->currentText() == NotaComplementar) return;
  m[15]->setText(formatanota(totaldalinha(numerodacaixa(m[6]->text()), db::Money::fromDouble(numerodacaixa(m[16]->text())),
                                          db::Money(), casasdoformato(estado.formatovalor)),
                             estado.formatovalor));
}

// The order counts: a split or a reworded recharge changes the boxes first, and the product's
// taxes are worked out from what they then hold. Without a code there is no line, but true still
// lets the totals run.
bool pedidos::itemdalinha() {
  common::Shared& s = common::shared();
  respostaduplicado = 0;
  s.opcaoform.clear();
  zera({0});
  totaldoitem();
  const QString codigo = texto(10);
  if (codigo.isEmpty()) return true;

  // The recharge: the second service kind's abbreviation in the description.
  const std::optional<QString> abreviatura = letiposservico(common::bnc()).abreviatura2;
  const QString descricao = texto(19);
  // A position counted from 1, with 0 for not found: an abbreviation at the very start gives
  // indexOf 0 and so 1, a missing one gives -1 and so 0.
  const qsizetype recarga = descricao.isEmpty() || !abreviatura ? 0 : descricao.toUpper().indexOf(abreviatura->toUpper()) + 1;
  if (recarga > 0) desfragmentar();
  if (codigo.startsWith(u'6')) desfragmentar();
  if (recarga > 0 && ajuste(11)) {
    s.resposta = qint16(ui::dialogs().msgBox(QStringLiteral("Deseja Substituir Recarga por Manutenção?"),
                                             ui::vbYesNo | ui::vbQuestion, s.titulomsg));
    if (s.resposta == ui::vbYes) escreve(19, registers::trocarecarga(texto(19)));
  }
  if (!naomaterial(codigo)) dadosdoproduto();
  if (numerodacaixa(m[45]->text()) > 0) m[9]->setText(m[45]->text());
  return linhadetrabalho();
}

void pedidos::escolhesituacao(const QString& st) {
  const int i = Combo4->findText(st, Qt::MatchExactly);
  Combo4->setCurrentIndex(i >= 0 ? i : 0);
}

// Leaves the product's row open in rsmateriais, where somaquantidade reads the substitution flag
// again. The situation is chosen before the ICMS rate is tested against it, and both before
// impostosdoitem.
void pedidos::dadosdoproduto() {
  const common::Shared& s = common::shared();
  if (!texto(47).isEmpty()) {
    const std::optional<NaturezaNota> n = lenatureza(common::bnc(), texto(47));
    // A nature that is not found or has a null flag counts as not taxable; an empty box 47 leaves
    // the earlier flag.
    estado.flagsnatureza[0] = n && !db::isNull(n->tributavel) && db::toFlag(n->tributavel);
  }
  db::RecordSet& rs = rsmateriais();
  registers::abreproduto(rs, common::bnc(), texto(10));
  if (rs.count() > 0) {
    const registers::Produto p = registers::leproduto(rs);
    double& percentual = estado.aliquotas.percentualtributavel;
    // Null and 0 both mean no reduction: 60 stays 60, 0 becomes 100.
    percentual = p.tributavel.value_or(0) != 0 ? *p.tributavel : 100;
    if (estado.origemorcamento == 1 && !db::isNull(rs.value(2))) escolhesituacao(db::toText(rs.value(2)));
    if (s.tiponota == 3 || s.tiponota == 5) {
      if (!p.ncm.isEmpty()) ncmdoitem(p.ncm);
      // Tests the box and not the product, so an NCM already in it is enough. The notice does not
      // stop the line.
      if (texto(48).isEmpty()) common::exibemensagem(SemNcm, 48, s.titulomsg);
    }
    if (!common::empresa().empresaepp) m[38]->setText(textosimples(p.ipi.value_or(0)));
    // The line's situation, its own or the quote's, decides whether it bears ICMS.
    const double icms = numerodacaixa(m[7]->text());
    if (aliquotaicmsdasituacao(Combo4->currentText(), icms) != icms) zera({7});
    impostosdoitem(rs.value(QStringLiteral("tributavel em1")));
    m[8]->setText(textosimples(aliquotaissdanota(common::empresa(), common::configuracoes())));
    // Must come after impostosdoitem and the ISS rate: the IPI boxes and m(8) are filled whatever
    // the nature, and this takes them back to zero.
    if (!estado.flagsnatureza[0]) {
      zera({32, 33, 37, 38, 39, 7, 8});
      percentual = 100;
    }
  }
}

// Works from the boxes and back into them: the IPI and ICMS bases are written first, and each tax
// is taken from the text just written. With quantity 3, price 10.00 and an IPI rate of 5, m(37)
// gets 30.00 and m(39) 1.50.
void pedidos::impostosdoitem(const QVariant& substituicao) {
  const auto n = [this](int i) { return numerodacaixa(m[i]->text()); };
  const auto v = [this](int i) { return db::Money::fromDouble(numerodacaixa(m[i]->text())); };
  const AliquotasNota& a = estado.aliquotas;
  if (n(38) > 0) {
    m[37]->setText(valoremcentavos(n(6), v(16)).formatKept());
    m[39]->setText(porcentoemcentavos(n(38), v(37)).formatKept());
  }
  if (estado.flagsnatureza[0]) {
    if (n(7) > 0) {
      m[32]->setText(basedoitem(n(6), v(16), n(67), a.percentualtributavel).formatKept());
      m[33]->setText(formatanota(porcentoemcentavos(n(7), v(32)), estado.formatovalor));
    } else {
      zera({32, 33});
    }
  }
  m[76]->setText(n(75) > 0 ? valoremcentavos(n(6), v(16)).formatKept() : zerodacaixa(76));
  substituicaodoitem(substituicao);
}

// The old tax is zeroed before the flag is looked at, so a product without substitution, or with a
// null flag, ends with 0 in m(36). The base in m(35) is read as it stands, not worked out here.
void pedidos::substituicaodoitem(const QVariant& substituicao) {
  const auto n = [this](int i) { return numerodacaixa(m[i]->text()); };
  const AliquotasNota& a = estado.aliquotas;
  zera({36});
  if (db::isNull(substituicao) || !db::toFlag(substituicao)) return;
  m[34]->setText(textosimples(a.aliquotaicmsst));
  if (n(34) > 0)
    m[36]->setText(
        icmsstdabase(n(34), db::Money::fromDouble(n(35)), n(6), db::Money::fromDouble(n(16)), a.creditoicms).formatKept());
}

// Without a row for the code, box 48 still gets it, while m(64) and m(65) keep what they had.
void pedidos::ncmdoitem(const QString& codigo) {
  escreve(48, codigo);
  const std::optional<NcmNota> ncm = ncmdanota(common::bnc(), codigo);
  if (!ncm) return;
  const double aliquota = db::isNull(ncm->alicotanac) ? 0 : db::toDouble(ncm->alicotanac);
  m[64]->setText(textosimples(aliquota));
  m[65]->setText(
      porcentodalinha(aliquota, numerodacaixa(m[6]->text()), db::Money::fromDouble(numerodacaixa(m[16]->text()))).formatKept());
}

// Takes the tax again from the base in m(32), which trocaservico may have just replaced: base
// 200.00 at 18 gives 36.00. With no rate the base goes to zero too, so no base stays without a
// tax.
void pedidos::valordoicms() {
  if (!estado.flagsnatureza[0]) return;
  const double aliquota = numerodacaixa(m[7]->text());
  if (aliquota > 0) {
    m[33]->setText(porcentoemcentavos(aliquota, db::Money::fromDouble(numerodacaixa(m[32]->text()))).formatKept());
  } else {
    zera({32, 33});
  }
}

// Turns the service into its related product and refills the product's boxes. The code box changes
// before the product is looked up; linhadetrabalho does not use the result and reads the code
// again afterwards.
bool pedidos::trocaservico() {
  const common::Shared& s = common::shared();
  const std::optional<registers::Servico> servico = registers::leservico(common::bnc(), texto(10));
  if (!servico || servico->relacionado.isEmpty()) return false;
  escreve(10, servico->relacionado);
  db::RecordSet& rs = rsmateriais();
  registers::abreproduto(rs, common::bnc(), texto(10));
  if (rs.count() == 0) return false;
  const registers::Produto p = registers::leproduto(rs);
  if (!db::isNull(rs.value(2))) escolhesituacao(db::toText(rs.value(2)));
  if (!p.ncm.isEmpty()) {
    ncmdoitem(p.ncm);
  } else {
    common::exibemensagem(SemNcm, 48, s.titulomsg);
  }
  escreve(62, p.gtin);
  m[38]->setText(common::empresa().empresaepp ? QStringLiteral("0") : textosimples(p.ipi.value_or(0)));
  const auto n = [this](int i) { return numerodacaixa(m[i]->text()); };
  const auto v = [this](int i) { return db::Money::fromDouble(numerodacaixa(m[i]->text())); };
  // The IPI base of the swapped service is its quantity times its price.
  if (n(38) > 0) {
    m[37]->setText(formatanota(valoremcentavos(n(6), v(16)), estado.formatovalor));
    m[39]->setText(formatanota(porcentoemcentavos(n(38), v(37)), estado.formatovalor));
  } else {
    zera({37, 39});
  }
  // Only the base is set; the tax on it follows in the caller's valordoicms.
  if (estado.flagsnatureza[0] && n(7) > 0)
    m[32]->setText(basedoitem(n(6), v(16), 0, estado.aliquotas.percentualtributavel).formatKept());
  substituicaodoitem(rs.value(QStringLiteral("tributavel em1")));
  return true;
}

// Decides what becomes of the line: new row, change of a twin, added quantity or nothing. True
// lets the totals follow, even where the line was left out; false ends the run before them.
bool pedidos::linhadetrabalho() {
  common::Shared& s = common::shared();
  const common::IssuingCompany& e = common::empresa();
  ui::Dialogs& d = ui::dialogs();
  if (texto(10).startsWith(u'1') && texto(19).contains(QLatin1String("NOVO")) && ajuste(23)) trocaservico();
  valordoicms();

  const QString codigo = texto(10);
  // Lines a note of type 4 does not take are passed over without a message: products, recharges
  // under setting 23, services under 21, and L codes of more than three characters, so L01 goes on
  // and L012 does not.
  if (s.tiponota == 4) {
    const QString descricao = texto(19).toUpper();
    if (!naomaterial(codigo) ||
        (ajuste(23) && (descricao.contains(QLatin1String("RECARGA")) || descricao.contains(QLatin1String("REC/")))) ||
        (ajuste(21) && codigo.startsWith(u'1')) || (codigo.startsWith(u'L') && codigo.size() > 3))
      return true;
  }
  // The twins are sought by the line as it stands before the labour prefix.
  const QString chave = texto(19);
  const QString numero = texto(11);
  if (s.tiponota == 4 && chnota[11]->isChecked()) {
    itensdanota(*Movimentos, numero, s.tiponota);
    db::RecordSet& rs = Movimentos->recordset();
    if (rs.count() > 0 && rs[QStringLiteral("DESCRIÇÃO")].text() != texto(49)) return false;
  }
  // Prefixed only when it is not there yet, so a line going through again does not get M.O twice.
  if ((codigo.startsWith(u'1') || codigo.startsWith(u'6')) && ajuste(10) && !texto(19).contains(QLatin1String("M.O ")))
    escreve(19, QStringLiteral("M.O ") + texto(19));

  // From here Movimentos holds the twins alone: any row in it is a match, and it is the row that a
  // change or an added quantity writes to.
  itensiguais(*Movimentos, numero, s.tiponota, codigo, chave);
  if (Movimentos->recordset().count() > 0) {
    // Yes falls through to a new row. A Cancel stays in respostaduplicado, where importalinhas
    // finds it and ends the import; a Cancel at the two later questions counts as a no.
    respostaduplicado = d.msgBox(QStringLiteral("Itém..: ") + codigo + QStringLiteral(" - ") + texto(19) +
                                     QStringLiteral("\rJá Existe Um Itém Lançado com Este Código!\rDeseja Adicionar + Um?"),
                                 ui::vbYesNoCancel, s.titulomsg);
    if (respostaduplicado == ui::vbCancel) return false;
    if (respostaduplicado != ui::vbYes) {
      if (d.msgBox(QStringLiteral("Deseja Alterá-lo?"), ui::vbYesNoCancel, s.titulomsg) == ui::vbYes) {
        gravalinha(DestinoLinha::Atual);
        return true;
      }
      if (d.msgBox(QStringLiteral("Deseja Acrescentar Somente a Quantidade?"), ui::vbYesNoCancel, s.titulomsg) == ui::vbYes) {
        somaquantidade();
        return true;
      }
      zera({16, 6, 66});
      for (int i : {10, 21, 19, 20})
        if (t.exists(i)) escreve(i, QString());
      if (t[10]->isEnabled()) t[10]->setFocus();
      return false;
    }
  }

  if (s.tiponota == 4 && e.provedornfse != 1) {
    // The text is built only to be measured. A quantity of 2 enters as 002; 2000 characters pass
    // and 2001 turn the line away.
    const QString descricao = common::formatacampoalfa(
        texto(49) + u' ' + formatanota(numerodacaixa(m[6]->text()), QStringLiteral("000")) + u' ' + texto(19), 0);
    if (descricao.size() > 2000) {
      common::exibemensagem(QStringLiteral("O lançamento deste item irá ultrapassar a Quantidade de 2000 digitos da "
                                           "descrição Impossivel Lançar.."),
                            48, s.titulomsg);
      return true;
    }
    if (chnota[11]->isChecked()) itensdanota(*Movimentos, numero, s.tiponota);
  }
  gravalinha(DestinoLinha::Nova);
  return true;
}

// Adds the quantity of the first twin to the one in the box, so 3 in the row and 2 typed give 5,
// and then repeats the sums that depend on it before the row is overwritten. The order is fixed:
// the total and the taxes read m(6).
void pedidos::somaquantidade() {
  db::RecordSet& rs = Movimentos->recordset();
  rs.moveFirst();
  m[6]->setText(textosimples(rs[QStringLiteral("QUANTIDADE")].toDouble() + numerodacaixa(m[6]->text())));
  totaldoitem();
  const auto n = [this](int i) { return numerodacaixa(m[i]->text()); };
  if (n(64) > 0) m[65]->setText(porcentodalinha(n(64), n(6), db::Money::fromDouble(n(16))).formatKept());
  if (!naomaterial(texto(10))) {
    db::RecordSet& material = rsmateriais();
    impostosdoitem(material.isOpen() && material.count() > 0 ? material.value(QStringLiteral("tributavel em1")) : QVariant());
    valordoicms();
  }
  gravalinha(DestinoLinha::Atual);
}

LinhaItem pedidos::linhadaforma() const {
  LinhaItem l;
  // The line's boxes: the note's own after them (m(77)) are no line's.
  for (int i : m.indices())
    if (size_t(i) < l.m.size()) l.m[size_t(i)] = m[i]->text();
  for (int i : CaixasDeTexto)
    if (i == 49 || t.exists(i)) l.t[i] = texto(i);
  l.combo1 = Combo1->currentText();
  l.combo4 = Combo4->currentText();
  l.combo7 = Combo7->currentText();
  return l;
}

// Writes only the texts that differ, since setText clears a box's undo history and moves its
// cursor. The combos are copied by linhadaforma but not written back.
void pedidos::aplicalinha(const LinhaItem& l) {
  for (int i : m.indices())
    if (size_t(i) < l.m.size() && m[i]->text() != l.m[size_t(i)]) m[i]->setText(l.m[size_t(i)]);
  for (const auto& [i, v] : l.t)
    if (texto(i) != v) escreve(i, v);
}

void pedidos::gravalinha(DestinoLinha destino) {
  const common::Shared& s = common::shared();
  // An IPI the note's situation does not bill would be on the form's total
  // and not on the document's: the item is refused, saying what to change.
  if ((s.tiponota == 3 || s.tiponota == 5) && !naomaterial(texto(10))) {
    const QString recusa = recusaipidoitem(cstipi->currentText(), dinheirodacaixa(39));
    if (!recusa.isEmpty()) {
      // A refused item writes nothing; the run still goes on to the totals.
      common::exibemensagem(recusa, 48, s.titulomsg);
      return;
    }
  }
  ContextoLinha c;
  c.tiponota = s.tiponota;
  c.cnpjempresa = common::empresa().cnpjempresa;
  c.percentualtributavel = estado.aliquotas.percentualtributavel;
  c.servicosprodutos = ajuste(21);
  c.extrasprodutos = ajuste(22);
  c.recargasprodutos = ajuste(23);
  c.baixar = ajuste(50);
  c.tipos = letiposservico(common::bnc());
  LinhaItem l = linhadaforma();
  const std::vector<PassoFalho> falhas = gravdata(common::bnc1(), *Movimentos, destino, l, c);
  aplicalinha(l);
  for (const PassoFalho& f : falhas)
    ui::dialogs().msgBox(QStringLiteral("erro na linha :%1 - %2").arg(f.passo).arg(f.texto), ui::vbOKOnly | ui::vbExclamation,
                         QStringLiteral("gravdata"));
}

// Splits a service into its components, once they are found and the user, or setting 12, agrees.
// When loading fails or there are none, the line simply goes on whole.
void pedidos::desfragmentar() {
  common::Shared& s = common::shared();
  std::vector<ComponenteServico> componentes;
  try {
    componentes = carregacomponentes(common::bnc(), texto(10));
  } catch (const platform::NumberedError& e) {
    ui::dialogs().msgBox(
        (QStringLiteral("Erro na linha 30 erro %1").arg(e.number()) + QStringLiteral(" - ") + platform::errorText(e)),
        ui::vbExclamation, s.titulomsg);
    return;
  }
  if (componentes.empty()) return;
  if (ajuste(12))
    s.resposta = ui::vbYes;
  else
    s.resposta = qint16(ui::dialogs().msgBox(QStringLiteral("Deseja Desfragmentar Este Itém? = ") + texto(10),
                                             ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2, s.titulomsg));
  if (s.resposta != ui::vbYes) return;
  ContextoComponentes c;
  c.tiponota = s.tiponota;
  c.cnpjempresa = common::empresa().cnpjempresa;
  c.semlinhas = ajuste(21);
  c.empresaepp = common::empresa().empresaepp;
  c.tributavel = estado.flagsnatureza[0];
  c.aliquotaiss = aliquotaissdanota(common::empresa(), common::configuracoes());
  c.aliquotas = estado.aliquotas;
  LinhaItem l = linhadaforma();
  const std::vector<PassoFalho> falhas =
      desfragmentaitem(common::bnc(), *Movimentos, componentes, l, c, estado.aliquotas.percentualtributavel);
  // The rest of itemdalinha reads the boxes, so the line the split worked on goes back into them
  // first.
  aplicalinha(l);
  for (const PassoFalho& f : falhas)
    ui::dialogs().msgBox(QStringLiteral("Erro na linha %1 erro%2 - %3").arg(f.passo).arg(f.numero).arg(f.texto),
                         ui::vbExclamation, s.titulomsg);
}

}  // namespace fiscal
