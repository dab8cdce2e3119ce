#include "fiscal/nfe/regras_nfe.h"

#include <QRegularExpression>
#include <QStringList>
#include <algorithm>

#include "platform/db/money.h"
#include "platform/xml/document.h"

namespace fiscal {

namespace {

using db::Money;

// The text at a path of child names under the element ("*" takes the
// first child, whatever its name); empty where any step is missing.
QString texto(const xml::Element& e, const char* caminho) {
  xml::Element x = e;
  for (const QString& nome : QString::fromLatin1(caminho).split(u'/')) {
    if (!x.valid()) return {};
    if (nome == QLatin1String("*")) {
      const std::vector<xml::Element> filhos = x.children();
      x = filhos.empty() ? xml::Element() : filhos.front();
    } else {
      x = x.child(nome.toUtf8().constData());
    }
  }
  return x.valid() ? x.text().trimmed() : QString();
}
bool tem(const xml::Element& e, const char* caminho) { return !texto(e, caminho).isEmpty(); }
Money valor(const xml::Element& e, const char* caminho) {
  const QString t = texto(e, caminho);
  if (t.isEmpty()) return Money();
  return Money::parse(t).value_or(Money());
}
double taxa(const xml::Element& e, const char* caminho) { return texto(e, caminho).toDouble(); }

class Conferencia {
 public:
  std::vector<RegraQuebrada> quebradas;

  void quebra(const char* regra, const QString& texto) {
    for (const RegraQuebrada& q : quebradas)
      if (q.regra == QLatin1String(regra)) return;
    quebradas.push_back({QString::fromLatin1(regra), texto});
  }
  // The amount the rule computes against the one the document carries.
  void confere(const char* regra, Money documento, Money regra_, const QString& campo) {
    if (documento != regra_)
      quebra(regra, QStringLiteral("%1 é %2 e a regra dá %3").arg(campo, documento.format(), regra_.format()));
  }
};

// The IBS and CBS situations of the authority's table.
bool cstconhecido(const QString& cst) {
  static const QStringList Csts{"000", "010", "011", "200", "210", "220", "221", "222", "400", "410",
                                "510", "515", "550", "620", "800", "810", "811", "820", "830"};
  return Csts.contains(cst);
}

}  // namespace

std::vector<RegraQuebrada> regrasquebradas(const QByteArray& documento, const LeiDaNota& lei) {
  Conferencia c;
  const xml::Document d = xml::Document::read(documento);
  const xml::Element inf = d.root().child("infNFe");
  const xml::Element icmstot = inf.child("total").child("ICMSTot");
  const bool nfce = texto(inf, "ide/mod") == QLatin1String("65");
  // The issuer's way with the IBS and CBS, as its document gives it: the
  // Simples (CRT 1, or the normal regime with a pending option for it, 2)
  // carries gTribSN in place of gIBSCBS; over its limit (CRT 2, or option
  // 3) gIBSCBS with the CBS at zero beside the Simples' CBS; a MEI (CRT 4)
  // no group; the regular regime (option 1 or 4, or none on CRT 3) the
  // regular groups.
  const QString crt = texto(inf, "emit/CRT"), opcao = texto(inf, "emit/tpRegimeIBSCBS");
  const bool mei = crt == QLatin1String("4");
  const bool dosimples = (crt == QLatin1String("1") && opcao != QLatin1String("1")) || opcao == QLatin1String("2");
  const bool excesso = (crt == QLatin1String("2") && opcao != QLatin1String("1")) || opcao == QLatin1String("3");
  const bool atividade = crt == QLatin1String("1") || crt == QLatin1String("2") ||
                         (crt == QLatin1String("3") && (opcao == QLatin1String("2") || opcao == QLatin1String("3") ||
                                                        opcao == QLatin1String("4")));

  // --- Each item ---------------------------------------------------------------------
  static const QRegularExpression Classe(QStringLiteral("^[0-9]{6}$"));
  const bool normal = texto(inf, "ide/finNFe") == QLatin1String("1");
  Money bc, uf, mun, ibs, cbs, itens, destino, remetente, ibssn, cbssn, baseicms, valoricms;
  bool comgrupos = false, comsimples = false;
  int n = 0;
  for (const xml::Element& det : inf.children("det")) {
    ++n;
    const QString item = QStringLiteral("item %1: ").arg(n);
    const xml::Element imposto = det.child("imposto");
    const xml::Element g = imposto.child("IBSCBS");
    const xml::Element t = g.child("gIBSCBS");

    // VB01-10: the item's value, its IBS and CBS in it once the customer
    // pays them on top; they are already in the line's value once it
    // holds them.
    if (det.child("vItem").valid()) {
      Money v = valor(det, "prod/vProd") - valor(det, "prod/vDesc") - valor(imposto, "ICMS/*/vICMSDeson") +
                valor(imposto, "ICMS/*/vICMSST") + valor(imposto, "ICMS/*/vFCPST") + valor(det, "prod/vFrete") +
                valor(det, "prod/vSeg") + valor(det, "prod/vOutro") + valor(imposto, "II/vII") + valor(imposto, "IPI/IPITrib/vIPI") +
                valor(det, "impostoDevol/IPI/vIPIDevol");
      c.confere("VB01-10", valor(det, "vItem"), v, item + QStringLiteral("vItem"));
      itens += valor(det, "vItem");
    } else if (lei.aliquotas) {
      c.quebra("1137", item + QStringLiteral("falta vItem"));
    }

    // 528: the ICMS of a taxed situation is its base by its rate, a cent
    // either way, on a normal note; its base and amount go into the
    // note's (531, 532).
    const QString csticms = texto(imposto, "ICMS/*/CST");
    if (normal && (csticms == QLatin1String("00") || csticms == QLatin1String("10") || csticms == QLatin1String("20") ||
                   csticms == QLatin1String("70"))) {
      const Money calculado = valor(imposto, "ICMS/*/vBC").percent(taxa(imposto, "ICMS/*/pICMS"), 4);
      const Money diferenca = valor(imposto, "ICMS/*/vICMS") - calculado;
      if (diferenca > Money::fromCents(1) || diferenca < -Money::fromCents(1))
        c.quebra("528", item + QStringLiteral("vICMS é %1 e vBC × pICMS dá %2")
                                   .arg(valor(imposto, "ICMS/*/vICMS").format(), calculado.rounded(2).format()));
    }
    baseicms += valor(imposto, "ICMS/*/vBC");
    valoricms += valor(imposto, "ICMS/*/vICMS");

    // NA15-10 and NA17-10: the item's interstate sharing on its own base.
    if (const xml::Element p = imposto.child("ICMSUFDest"); p.valid()) {
      const Money base = valor(p, "vBCUFDest");
      const double diferencial = std::max(0.0, taxa(p, "pICMSUFDest") - taxa(p, "pICMSInter"));
      const Money diferenca = base.percent(diferencial);
      const Money dodestino = diferenca.percent(taxa(p, "pICMSInterPart"));
      c.confere("NA15-10", valor(p, "vICMSUFDest"), dodestino, item + QStringLiteral("vICMSUFDest"));
      c.confere("NA17-10", valor(p, "vICMSUFRemet"), diferenca - dodestino, item + QStringLiteral("vICMSUFRemet"));
      destino += valor(p, "vICMSUFDest");
      remetente += valor(p, "vICMSUFRemet");
    }

    // The Simples' activity of the item (our reading of the rules of
    // the Simples' groups: from the day its groups are owed, every item of
    // an issuer of the Simples gives it).
    if (lei.simples && atividade && !tem(det, "prod/cAtivSN"))
      c.quebra("1283", item + QStringLiteral("falta cAtivSN"));

    // A MEI's items carry no IBS and CBS.
    if (mei && g.valid()) c.quebra("1279", item + QStringLiteral("grupo IBSCBS informado para o MEI"));

    // The Simples' own group: its amounts the item's value (goods,
    // freight, insurance, other costs, less the discount, without the
    // taxes billed on top) at the effective rates.
    if (const xml::Element sn = g.child("gTribSN"); sn.valid()) {
      comsimples = true;
      if (!dosimples && !excesso) c.quebra("1279", item + QStringLiteral("gTribSN para emitente fora do Simples Nacional"));
      if (excesso && sn.child("gIBSSN").valid())
        c.quebra("1282", item + QStringLiteral("gIBSSN para emitente com o IBS fora do Simples (excesso de sublimite)"));
      Money operacao = valor(det, "prod/vProd") + valor(det, "prod/vFrete") + valor(det, "prod/vSeg") + valor(det, "prod/vOutro") -
                       valor(det, "prod/vDesc");
      if (lei.tributosnoproduto) operacao -= valor(t, "vIBS") + valor(t, "gCBS/vCBS");
      if (operacao < Money()) operacao = Money();
      if (sn.child("gIBSSN").valid()) {
        if (lei.simples && lei.simples->pibs && taxa(sn, "gIBSSN/pIBSSN") != *lei.simples->pibs)
          c.quebra("1275", item + QStringLiteral("pIBSSN não é a alíquota efetiva do período"));
        c.confere("1275", valor(sn, "gIBSSN/vIBSSN"), operacao.percent(taxa(sn, "gIBSSN/pIBSSN")), item + QStringLiteral("vIBSSN"));
      }
      if (lei.simples && lei.simples->pcbs && taxa(sn, "gCBSSN/pCBSSN") != *lei.simples->pcbs)
        c.quebra("1276", item + QStringLiteral("pCBSSN não é a alíquota efetiva do período"));
      c.confere("1276", valor(sn, "gCBSSN/vCBSSN"), operacao.percent(taxa(sn, "gCBSSN/pCBSSN")), item + QStringLiteral("vCBSSN"));
      ibssn += valor(sn, "gIBSSN/vIBSSN");
      cbssn += valor(sn, "gCBSSN/vCBSSN");
    } else if (g.valid() && (dosimples || excesso) && lei.simples) {
      c.quebra("1284", item + QStringLiteral("falta gTribSN para emitente do Simples Nacional"));
    }

    // The IBS and CBS of a sale.
    if (!g.valid()) {
      if (lei.aliquotas) c.quebra("1115", item + QStringLiteral("falta o grupo IBSCBS"));
      continue;
    }
    comgrupos = true;
    const QString cst = texto(g, "CST"), classe = texto(g, "cClassTrib");
    if (!cstconhecido(cst)) c.quebra("1020", item + QStringLiteral("CST %1 inexistente").arg(cst));
    if (!Classe.match(classe).hasMatch()) c.quebra("1023", item + QStringLiteral("cClassTrib %1 inexistente").arg(classe));
    else if (!classe.startsWith(cst)) c.quebra("1024", item + QStringLiteral("cClassTrib %1 não é do CST %2").arg(classe, cst));
    const bool isento = cst == QLatin1String("400") || cst == QLatin1String("410");
    if (t.valid() && isento) c.quebra("1021", item + QStringLiteral("gIBSCBS informado para o CST %1").arg(cst));
    // Inside the Simples the item carries gTribSN, not gIBSCBS.
    if (t.valid() && dosimples) c.quebra("1280", item + QStringLiteral("gIBSCBS informado para emitente do Simples Nacional"));
    if (!t.valid() && !isento && !dosimples) c.quebra("1022", item + QStringLiteral("falta gIBSCBS para o CST %1").arg(cst));
    if (!t.valid()) continue;
    if (excesso && (taxa(t, "gCBS/pCBS") != 0 || valor(t, "gCBS/vCBS") != Money()))
      c.quebra("1281", item + QStringLiteral("CBS em gIBSCBS para emitente com a CBS no Simples (excesso de sublimite)"));
    if (lei.aliquotas) {
      const company::PeriodoIbsCbs& a = *lei.aliquotas;
      if (taxa(t, "gIBSUF/pIBSUF") != a.pibsuf.value_or(-1)) c.quebra("1026", item + QStringLiteral("pIBSUF não é o do ano"));
      if (taxa(t, "gIBSMun/pIBSMun") != a.pibsmun.value_or(-1)) c.quebra("1036", item + QStringLiteral("pIBSMun não é o do ano"));
      if (!excesso && taxa(t, "gCBS/pCBS") != a.pcbs.value_or(-1)) c.quebra("1037", item + QStringLiteral("pCBS não é o do ano"));
    }
    // The base the law gives (LC 214 art. 12 § 2), from the goods' value:
    // a line's value that holds the item's IBS and CBS gives them back.
    Money base = valor(det, "prod/vProd") + valor(det, "prod/vFrete") + valor(det, "prod/vSeg") + valor(det, "prod/vOutro") +
                 valor(imposto, "II/vII") - valor(det, "prod/vDesc") - valor(imposto, "PIS/*/vPIS") -
                 valor(imposto, "COFINS/*/vCOFINS") - valor(imposto, "ICMS/*/vICMS") - valor(imposto, "ICMSUFDest/vICMSUFDest") -
                 valor(imposto, "ICMS/*/vFCP") - valor(imposto, "ICMSUFDest/vFCPUFDest") - valor(imposto, "ISSQN/vISSQN");
    if (lei.tributosnoproduto) base -= valor(t, "vIBS") + valor(t, "gCBS/vCBS");
    if (base < Money()) base = Money();
    const Money vbc = valor(t, "vBC");
    c.confere("LC214-12", vbc, base, item + QStringLiteral("vBC do IBS e da CBS"));
    c.confere("1041", valor(t, "gIBSUF/vIBSUF"), vbc.percent(taxa(t, "gIBSUF/pIBSUF")), item + QStringLiteral("vIBSUF"));
    c.confere("1052", valor(t, "gIBSMun/vIBSMun"), vbc.percent(taxa(t, "gIBSMun/pIBSMun")), item + QStringLiteral("vIBSMun"));
    c.confere("1150", valor(t, "vIBS"), valor(t, "gIBSUF/vIBSUF") + valor(t, "gIBSMun/vIBSMun"), item + QStringLiteral("vIBS"));
    c.confere("1069", valor(t, "gCBS/vCBS"), vbc.percent(taxa(t, "gCBS/pCBS")), item + QStringLiteral("vCBS"));
    bc += vbc;
    uf += valor(t, "gIBSUF/vIBSUF");
    mun += valor(t, "gIBSMun/vIBSMun");
    ibs += valor(t, "vIBS");
    cbs += valor(t, "gCBS/vCBS");
  }

  // --- The totals --------------------------------------------------------------------
  // W16-10 (610): the note's total from the totals it carries.
  const Money vnf = valor(icmstot, "vNF");
  const Money soma = valor(icmstot, "vProd") - valor(icmstot, "vDesc") - valor(icmstot, "vICMSDeson") + valor(icmstot, "vST") +
                     valor(icmstot, "vFCPST") + valor(icmstot, "vFrete") + valor(icmstot, "vSeg") + valor(icmstot, "vOutro") +
                     valor(icmstot, "vII") + valor(icmstot, "vIPI") + valor(icmstot, "vIPIDevol") +
                     valor(inf, "total/ISSQNtot/vServ");
  c.confere("610", vnf, soma, QStringLiteral("vNF"));
  // 531, 532: the ICMS base and amount, the sums of the items'.
  c.confere("531", valor(icmstot, "vBC"), baseicms, QStringLiteral("vBC do ICMS (soma dos itens)"));
  c.confere("532", valor(icmstot, "vICMS"), valoricms, QStringLiteral("vICMS (soma dos itens)"));
  if (icmstot.child("vICMSUFDest").valid() || destino != Money()) {
    c.confere("NA15-10", valor(icmstot, "vICMSUFDest"), destino, QStringLiteral("total vICMSUFDest (soma dos itens)"));
    c.confere("NA17-10", valor(icmstot, "vICMSUFRemet"), remetente, QStringLiteral("total vICMSUFRemet (soma dos itens)"));
  }

  const xml::Element tot = inf.child("total").child("IBSCBSTot");
  if (tot.valid() && !comgrupos) c.quebra("1118", QStringLiteral("IBSCBSTot sem grupo IBSCBS nos itens"));
  if (!tot.valid() && comgrupos) c.quebra("1119", QStringLiteral("itens com IBSCBS e falta IBSCBSTot"));
  // The Simples' totals (W59h-j): the sums of the items'.
  if (const xml::Element sn = tot.child("gTribSN"); sn.valid() || comsimples) {
    if (!sn.valid()) c.quebra("1284", QStringLiteral("itens com gTribSN e falta o total gTribSN"));
    else if (!comsimples) c.quebra("1284", QStringLiteral("total gTribSN sem gTribSN nos itens"));
    c.confere("1277", valor(sn, "vIBSSN"), ibssn, QStringLiteral("total vIBSSN (soma dos itens)"));
    c.confere("1278", valor(sn, "vCBSSN"), cbssn, QStringLiteral("total vCBSSN (soma dos itens)"));
  }
  if (tot.valid()) {
    c.confere("1076", valor(tot, "vBCIBSCBS"), bc, QStringLiteral("vBCIBSCBS"));
    c.confere("1080", valor(tot, "gIBS/gIBSUF/vIBSUF"), uf, QStringLiteral("total vIBSUF"));
    c.confere("1084", valor(tot, "gIBS/gIBSMun/vIBSMun"), mun, QStringLiteral("total vIBSMun"));
    c.confere("1085", valor(tot, "gIBS/vIBS"), ibs, QStringLiteral("total vIBS"));
    c.confere("1091", valor(tot, "gCBS/vCBS"), cbs, QStringLiteral("total vCBS"));
  }
  // W60-10 (1094): the note with the new taxes, the sum of its items' values.
  if (const xml::Element vnftot = inf.child("total").child("vNFTot"); vnftot.valid())
    c.confere("1094", valor(inf, "total/vNFTot"), itens, QStringLiteral("vNFTot"));
  else if (lei.aliquotas)
    c.quebra("1004", QStringLiteral("falta vNFTot"));

  // --- Billing and payment -------------------------------------------------------------
  // 851: the instalments sum to the invoice's net value.
  if (const xml::Element cobr = inf.child("cobr"); cobr.valid() && !cobr.children("dup").empty()) {
    Money dups;
    for (const xml::Element& dup : cobr.children("dup")) dups += valor(dup, "vDup");
    c.confere("851", dups, valor(cobr, "fat/vLiq"), QStringLiteral("soma de vDup contra fat/vLiq"));
  }
  // 865, 866: the payments against the note's total; 869: the NFC-e's change.
  Money pago;
  bool sempagamento = true;
  const xml::Element pag = inf.child("pag");
  for (const xml::Element& p : pag.children("detPag")) {
    pago += valor(p, "vPag");
    if (texto(p, "tPag") != QLatin1String("90")) sempagamento = false;
  }
  const Money troco = valor(pag, "vTroco");
  if (!sempagamento) {
    if (pago < vnf)
      c.quebra("865", QStringLiteral("pagamentos (%1) menores que o total da nota (%2)").arg(pago.format(), vnf.format()));
    if (pago > vnf && !tem(pag, "vTroco"))
      c.quebra("866", QStringLiteral("pagamentos (%1) maiores que o total da nota (%2) sem troco").arg(pago.format(), vnf.format()));
    if (nfce && tem(pag, "vTroco")) c.confere("869", troco, pago - vnf, QStringLiteral("vTroco"));
  }
  return c.quebradas;
}

QString recusapelasregras(const std::vector<RegraQuebrada>& quebradas) {
  QStringList linhas{QStringLiteral("A nota não segue as regras da autoridade e não foi gerada:")};
  for (const RegraQuebrada& q : quebradas) linhas << QStringLiteral("regra %1: %2").arg(q.regra, q.texto);
  linhas << QStringLiteral("Recalcule a Nota e Salve de novo.");
  return linhas.join(u'\n');
}

}  // namespace fiscal
