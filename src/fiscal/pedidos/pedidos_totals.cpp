// The end of the item routine: the totals of the note from its working
// items, the instalments and the cleared item line, then the closing that
// every run has (the grid, the import total).
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include "common/dates.h"
#include "common/issuing_company.h"
#include "common/keys.h"
#include "common/shared.h"
#include "common/system_settings.h"
#include "fiscal/ibscbs_record.h"
#include "fiscal/item_amounts_record.h"
#include "fiscal/item_row_record.h"
#include "fiscal/note_opening_record.h"
#include "fiscal/pedidos/pedidos.h"
#include "fiscal/pedidos/pedidos_rules.h"
#include "fiscal/totais_nota.h"
#include "platform/db/data_control.h"
#include "platform/db/record_set.h"
#include "platform/db/shared_record_sets.h"
#include "platform/db/values.h"
#include "platform/numbered_error.h"
#include "platform/ui/clock.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/step_runner.h"

namespace fiscal {
namespace {


// The federal retentions PIS, COFINS, CSLL and IRRF: their boxes, those of
// the service-invoice frame, and their rates' places in configuracao.
constexpr int Retencoes[] = {26, 27, 28, 30};
constexpr int RetencoesNfse[] = {58, 59, 60, 61};
constexpr int AliquotasRetencao[] = {39, 40, 41, 56};

}  // namespace

bool pedidos::clienteexterior() const {
  const db::RecordSet& c = db::sharedRecordSet(QStringLiteral("rsclientes"));
  return c.isOpen() && !c.eof() && !c.bof() && c[QStringLiteral("estado")].text() == QLatin1String("EX");
}

db::Money pedidos::valordacaixa(int Index) const { return db::Money::fromDouble(numerodacaixa(m[Index]->text())); }

db::Money pedidos::dinheirodacaixa(int Index) const {
  return m[Index]->text().trimmed().isEmpty() ? db::Money() : valordacaixa(Index);
}

EntradaRateio pedidos::rateiodanota() const {
  EntradaRateio e;
  e.complementar = Combo7->currentText() == NotaComplementar;
  e.frete = dinheirodacaixa(11);
  e.seguro = dinheirodacaixa(12);
  e.outras = dinheirodacaixa(13);
  e.descontoprodutos = dinheirodacaixa(24);
  if (e.complementar) {
    e.bcicm = valordacaixa(1);
    e.icms = valordacaixa(0);
  }
  return e;
}

void pedidos::totalnotaimportacao() {
  chama(QStringLiteral("totalnotaimportacao"));
  if (!clienteexterior() || !Check4->isChecked()) return;
  const auto v = [this](int i) { return valordacaixa(i); };
  EntradaImportacao e;
  e.tiponota = common::shared().tiponota;
  e.frete = v(11);
  e.seguro = v(12);
  e.outras = v(13);
  e.ipi = v(14);
  for (size_t i = 0; i < 4; ++i) e.retencoes[i] = v(Retencoes[i]);
  e.produtos = v(5);
  e.descontoprodutos = v(24);
  e.descontoservicos = v(25);
  e.descontoincondicional = v(43);
  m[29]->setText(textoparcela(somaimportacao(e)));
  // A rate of 100 fails here, the plain sum left in m(29).
  const double aliquota = numerodacaixa(m[7]->text());
  const db::Money total = totalcomicms(v(29), aliquota);
  m[29]->setText(textoparcela(total));
  const QString formato = QStringLiteral("R$ ") + estado.formatovalor;
  l1->setText(emreais(total));
  Label9->setText(l1->text());
  m[0]->setText(formatanota(porcentoemcentavos(aliquota, total), formato));
  m[1]->setText(m[29]->text());
}

std::optional<db::Money> pedidos::totaldigitado() const {
  if (Combo7->currentText() != NotaComplementar) return std::nullopt;
  const TotalDigitado& t = totaldigitado_;
  if (t.numero == texto(11) && t.escrito == m[29]->text()) return t.total;
  return dinheirodacaixa(29);
}

void pedidos::guardatotaldigitado(const EntradaTotais& e) {
  if (e.totaldigitado) totaldigitado_ = {texto(11), m[29]->text(), *e.totaldigitado};
}

IbsCbsDaNota pedidos::ibscbsdanota(db::Money descontoprodutos, bool compoe) {
  const common::Shared& s = common::shared();
  // So does a series U or A note: the customer owes the taxes whatever
  // the document.
  if (s.tiponota != 1 && s.tiponota != 2 && s.tiponota != 3 && s.tiponota != 5) return {};
  const std::optional<QDateTime> emissao = common::readDayMonthYear(texto(1));
  const QDate dia = emissao ? emissao->date() : ui::clock().today();
  // An NF-e to a final consumer of another state: each line's base
  // takes off its own interstate share.
  std::optional<PartilhaDaVenda> partilha;
  const db::RecordSet& cliente = db::sharedRecordSet(QStringLiteral("rsclientes"));
  const QString uf =
      cliente.isOpen() && !cliente.eof() && !cliente.bof() ? cliente[QStringLiteral("estado")].text().trimmed().toUpper() : QString();
  if (s.tiponota == 3 && !uf.isEmpty() && uf != QLatin1String("EX") && uf != common::empresa().ufempresa.trimmed().toUpper() &&
      Combo12->currentText().left(1) == QLatin1String("9")) {
    PartilhaDaVenda p;
    p.interna = numerodacaixa(m[73]->text());
    p.interestadual = estado.interestadualcliente == 0 ? 7 : estado.interestadualcliente;
    p.ano = dia.year();
    p.comipi = ::nfe::Util::ipicomvalor(cstipi->currentText().left(2));
    partilha = p;
  }
  const auto apura = compoe ? apuraibscbsdositens : ibscbsdositens;
  return apura(common::bnc(), common::bnc1(), common::bancsenha(), texto(11), s.tiponota, filtroempresa(common::empresa()), dia,
               common::empresa().crtempresa, descontoprodutos, partilha);
}

db::Money pedidos::mostraibscbs(db::Money total, const IbsCbsDaNota& ibscbs) {
  // From the day the law gives, the customer pays the IBS and CBS on top
  // of the note's total: the instalments and the document's total carry
  // them, the goods' value stays.
  const bool comibscbs = ibscbs.base > db::Money();
  estado.acrescimoibscbs = ibscbs.acrescimo();
  LabelIbsCbs->setText(comibscbs ? (ibscbs.ibs + ibscbs.cbs).format() : QString());
  LabelApagar->setText(emreais(total + ibscbs.acrescimo()));
  l1->setText(LabelApagar->text());
  return ibscbs.acrescimo();
}

db::Money pedidos::totaldodocumento() const { return dinheirodacaixa(29) + estado.acrescimoibscbs; }

EntradaTotais pedidos::entradadostotais(bool exterior) {
  const common::Shared& s = common::shared();
  common::SystemSettings& cfg = common::configuracoes();
  const auto v = [this](int i) { return valordacaixa(i); };
  EntradaTotais e;
  e.tiponota = s.tiponota;
  e.complementar = Combo7->currentText() == NotaComplementar;
  e.issretido = Check3->isChecked();
  e.zerar = Check5->isChecked();
  e.semisspf = cfg.ligado(57) && estado.clientepf;
  e.limiteretencao = cfg.limiteretencao;
  e.decimais = casasdoformato(estado.formatovalor);
  e.produtos = v(5);
  e.totaldigitado = totaldigitado();
  e.descontoprodutos = v(24);
  e.frete = v(11);
  e.seguro = v(12);
  e.outras = v(13);
  e.deducoes = v(40);
  e.outrasretencoes = v(41);
  e.inss = v(42);
  e.descontoincondicional = v(43);
  e.descontocondicionado = v(44);
  if (s.tiponota == 4) e.descontonegociado = numerodacaixa(m[17]->text());
  for (size_t i = 0; i < 4; ++i) {
    e.retencoes[i] = v(RetencoesNfse[i]);
    e.aliquotasretencao[i] = cfg.valor(AliquotasRetencao[i]);
  }
  if (s.tiponota >= 3 && s.tiponota <= 5 && !exterior) {
    cfg.valorlucroreal = cfg.valor(31);
    e.calcularetencoes = cfg.lucroreal != 0 && cfg.valorlucroreal > 0;
  }
  return e;
}

void pedidos::mostratotais(const TotaisNota& n, const EntradaTotais& e, bool impostos) {
  const int modo = common::shared().tiponota;
  const auto poe = [this](int i, db::Money valor) { m[i]->setText(textoparcela(valor)); };
  if (impostos) {
    poe(0, n.icms);
    poe(1, n.bcicm);
    poe(3, n.icmsst);
    poe(4, n.bcicmsst);
    poe(14, n.ipi);
    poe(74, n.vbcufdest);
    m[73]->setText(textosimples(n.picmsufdest));
  }
  poe(24, n.descontoprodutos);
  poe(5, n.produtos);
  poe(9, n.iss);
  poe(45, n.issretido);
  poe(10, n.servicos);
  poe(25, n.descontoservicos);
  if (modo == 4) {
    poe(57, n.servicos);
    poe(43, n.descontoincondicional);
  }
  poe(29, n.total);
  if (modo == 4) poe(63, n.total);
  estado.baseretencao = n.baseretencao;
  if (e.calcularetencoes)
    for (size_t i = 0; i < 4; ++i) {
      m[Retencoes[i]]->setText(formatanota(n.retencoes[i], estado.formatovalor));
      m[RetencoesNfse[i]]->setText(m[Retencoes[i]]->text());
    }
  l1->setText(emreais(n.total));
  Label9->setText(l1->text());
}

void pedidos::totaisdanota(int etapa) {
  common::Shared& s = common::shared();
  chama(QStringLiteral("Rtimer %1").arg(etapa));
  const auto v = [this](int i) { return valordacaixa(i); };
  const auto poe = [this](int i, db::Money valor) { m[i]->setText(textoparcela(valor)); };
  const QString numero = texto(11);
  const db::SqlCondition filtro = filtroempresa(common::empresa());

  if (etapa == 1 || etapa == 2) {
    const bool complementar = Combo7->currentText() == NotaComplementar;
    const bool exterior = clienteexterior();
    // The reset of the totals; an import note to a client at home bears
    // no federal retentions nor the item's discount.
    zera({66});
    l1->setText(emreais(db::Money()));
    Label9->setText(l1->text());
    s.custoservicos = db::Money();
    zera({1});
    if (!complementar) zera({5, 29});
    zera({10, 57, 74, 73, 25});
    if (!exterior && Check4->isChecked()) zera({26, 27, 28, 30, 31});

    // A service invoice's description names its service lines.
    if (s.tiponota == 4 && common::empresa().provedornfse != 1)
      escreve(49, descricaodosservicos(linhasdeservico(common::bnc1(), numero, s.tiponota, filtro), chnota[13]->isChecked()));

    const EntradaTotais e = entradadostotais(exterior);
    // The grid's every working item of the note, read once: the spread and
    // the totals take its rows, read again only after a write to them.
    itensdanota(*Movimentos, numero, s.tiponota);
    int escritas = 0;
    // A products discount typed on the note goes out of every goods line's
    // ICMS base, its share by value, again after each item.
    if (!complementar && e.descontoprodutos > db::Money() && (s.tiponota == 1 || s.tiponota == 3 || s.tiponota == 5))
      escritas += rateiadespesas(common::bnc1(), Movimentos->recordset(), numero, s.tiponota, filtro, rateiodanota());
    // The lines' ICMS first, on the base their state gives it: the totals
    // sum it.
    const IbsCbsDaNota ibscbs = ibscbsdanota(e.descontoprodutos, true);
    escritas += ibscbs.escritas;
    if (escritas > 0) itensdanota(*Movimentos, numero, s.tiponota);
    const TotaisNota n = calculatotais(somamercadorias(Movimentos->recordset()), gruposservicos(Movimentos->recordset()), e);
    mostratotais(n, e, true);

    // The instalments spread the total, the import total of an NF-e or
    // NFC-e when it has one; the note keeps its own total.
    s.opcaoform = textosimples(n.total).trimmed();
    valortemp = n.total;
    if (s.tiponota == 3 || s.tiponota == 5) totalnotaimportacao();
    for (int i : valorparcela) zera({i});
    if (valortemp == db::Money()) valortemp = v(29);
    std::array<QString, 9> prazos;
    // The terms of the instalments after the first.
    for (size_t i = 0; i < prazos.size(); ++i) prazos[i] = texto(diasparcela[i + 1]);
    numeroitem = contaparcelas(prazos);
    C40(numeroitem, valortemp + mostraibscbs(valortemp, ibscbs));
    poe(29, valortemp);
    guardatotaldigitado(e);

    // The item line is cleared for the next item, which carries only its
    // own data: its unit, CEST, GTIN, NCM tax and ICMS-ST come from its own
    // register or are typed; the volumes' brand t(23) stays.
    zera({16, 66, 6, 32, 33, 37, 38, 64, 39, 65, 34, 35, 36});
    for (int i : {10, 21, 19, 20, 48, 30, 42, 62}) escreve(i, QString());
    s.etapa = 0;
  } else {
    // The run ends with the grid on every working item of the note.
    itensdanota(*Movimentos, numero, s.tiponota);
  }
  if (s.tiponota == 4) zera({32, 7, 33, 35, 34, 36});
  if (s.tiponota == 3 || s.tiponota == 5) totalnotaimportacao();
}

void pedidos::recalcule() {
  common::Shared& s = common::shared();
  chama(QStringLiteral("recalcule"));
  const bool complementar = Combo7->currentText() == NotaComplementar;
  const bool mercadorias = s.tiponota == 1 || s.tiponota == 3 || s.tiponota == 5;
  const QString numero = texto(11);
  const db::SqlCondition filtro = filtroempresa(common::empresa());
  // The goods' ICMS, ICMS-ST and IPI follow the lines unless the user keeps
  // the boxes' own; a series A note and a service invoice are not asked.
  bool impostos = !mercadorias;
  std::optional<IbsCbsDaNota> ibscbs;
  ui::StepRunner r;
  r.step(10, [&] {
    if (complementar) return;
    l1->setText(emreais(db::Money()));
    Label9->setText(l1->text());
    s.custoservicos = db::Money();
  });
  r.step(20, [this] {
    for (int i : {11, 12, 13})
      if (m[i]->text().isEmpty() || m[i]->text() == QLatin1String(",")) zera({i});
  });
  if (mercadorias) {
    r.step(30, [&] {
      rateiadespesas(common::bnc1(), numero, s.tiponota, filtro, rateiodanota());
      // The lines' ICMS on the base their state gives it, before the grid
      // and the totals show it.
      ibscbs = ibscbsdanota(dinheirodacaixa(24), true);
    });
    r.step(40, [&] { itensdanota(*Movimentos, numero, s.tiponota); });
    r.step(50, [&] {
      if (complementar) return;
      impostos = ui::dialogs().msgBox(QStringLiteral("recalcular os impostos ICMS e IPI Baseados nos produtos da Nota??"),
                                      ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2, s.titulomsg) == ui::vbYes;
    });
  }
  r.step(60, [&] {
    // The retentions: never for a client abroad, an NFC-e's state its consumer's.
    const bool exterior = s.tiponota == 5 ? Text13[7]->text() == QLatin1String("EX") : clienteexterior();
    const EntradaTotais e = entradadostotais(exterior);
    SomaMercadorias somas = somamercadorias(common::bnc1(), numero, s.tiponota, filtro);
    if (!impostos) {
      // The total carries the IPI and ICMS-ST the boxes keep.
      somas.valoripi = valordacaixa(14);
      somas.valoricmsst = valordacaixa(3);
    }
    mostratotais(calculatotais(somas, gruposservicos(common::bnc1(), numero, s.tiponota, filtro), e), e, impostos);
    // What the customer pays, on the total just shown; a series A note's
    // and a service invoice's from their lines as they stand.
    mostraibscbs(dinheirodacaixa(29), ibscbs ? *ibscbs : ibscbsdanota(dinheirodacaixa(24), false));
    guardatotaldigitado(e);
  });
  r.run([](int passo, const platform::NumberedError& e) {
    ui::dialogs().msgBox(QStringLiteral("Erro %1 na linha %2 - %3").arg(e.number()).arg(passo).arg(platform::errorText(e)),
                         ui::vbExclamation | ui::vbOKOnly, QStringLiteral("errcalc recalcule"));
    return ui::StepRunner::next();
  });
}

}  // namespace fiscal
