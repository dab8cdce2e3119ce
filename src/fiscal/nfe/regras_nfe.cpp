#include "fiscal/nfe/regras_nfe.h"

#include <QStringList>
#include <algorithm>
#include <iterator>

#include "platform/db/money.h"
#include "platform/xml/document.h"

namespace fiscal {

namespace {

using db::Money;

// The text at a path of child names under the element ("*" takes the
// first child, whatever its name), trimmed; empty where any step is
// missing.
QString texto(const xml::Element& e, const char* caminho) { return QString::fromUtf8(e.at(caminho).utf8Text()).trimmed(); }

// The text at the path, trimmed, handed to `le` as UTF-16 read in place:
// a figure's text is short ASCII and is widened on the stack, any other
// goes through QString.
template <class Leitura>
auto comtexto(const xml::Element& e, const char* caminho, Leitura&& le) {
  const QByteArray bytes = e.at(caminho).utf8Text();
  const QByteArrayView t = QByteArrayView(bytes).trimmed();
  char16_t u[48];
  bool ascii = t.size() <= qsizetype(std::size(u));
  for (qsizetype i = 0; ascii && i < t.size(); ++i) {
    ascii = uchar(t[i]) < 0x80;
    u[i] = char16_t(uchar(t[i]));
  }
  if (ascii) return le(QStringView(u, t.size()));
  return le(QStringView(QString::fromUtf8(bytes).trimmed()));
}
bool tem(const xml::Element& e, const char* caminho) {
  return comtexto(e, caminho, [](QStringView t) { return !t.isEmpty(); });
}
Money valor(const xml::Element& e, const char* caminho) {
  return comtexto(e, caminho, [](QStringView t) { return t.isEmpty() ? Money() : Money::parse(t).value_or(Money()); });
}
// A rate: a plain decimal of up to 15 digits ("18.0000") is its digits
// over its power of ten, both exact, so the one division gives the nearest
// double as any full reading does; any other text is read by Qt.
double taxa(const xml::Element& e, const char* caminho) {
  return comtexto(e, caminho, [](QStringView t) {
    static constexpr double Potencias[] = {1, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    qint64 digitos = 0;
    int lidos = 0, casas = -1;
    for (const QChar ch : t) {
      if (ch == u'.' && casas < 0) {
        casas = 0;
      } else if (ch >= u'0' && ch <= u'9' && lidos < 15) {
        digitos = digitos * 10 + (ch.unicode() - u'0');
        ++lidos;
        if (casas >= 0) ++casas;
      } else {
        return t.toDouble();
      }
    }
    if (lidos == 0) return t.toDouble();
    return casas > 0 ? double(digitos) / Potencias[casas] : double(digitos);
  });
}

// An item's words begin "item 3: ".
QString rotulo(int item) { return QStringLiteral("item %1: ").arg(item); }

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
  // The same of an item's field, its words made only when the rule breaks.
  void confere(const char* regra, Money documento, Money regra_, int item, const char* campo) {
    if (documento != regra_) confere(regra, documento, regra_, rotulo(item) + QString::fromUtf8(campo));
  }
};

// A classification's code: six digits.
bool seisdigitos(const QString& t) {
  return t.size() == 6 && std::all_of(t.begin(), t.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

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
  const bool normal = texto(inf, "ide/finNFe") == QLatin1String("1");
  Money bc, uf, mun, ibs, cbs, itens, destino, remetente, ibssn, cbssn, baseicms, valoricms;
  bool comgrupos = false, comsimples = false;
  int n = 0;
  for (const xml::Element& det : inf.children("det")) {
    ++n;
    const xml::Element prod = det.child("prod"), imposto = det.child("imposto");
    const xml::Element icms = imposto.at("ICMS/*"), partilha = imposto.child("ICMSUFDest");
    const xml::Element g = imposto.child("IBSCBS");
    const xml::Element t = g.child("gIBSCBS");
    // The figures several rules read, each read once.
    const Money vprod = valor(prod, "vProd"), vdesc = valor(prod, "vDesc"), vfrete = valor(prod, "vFrete"),
                vseg = valor(prod, "vSeg"), voutro = valor(prod, "vOutro");
    const Money vii = valor(imposto, "II/vII"), vbcicms = valor(icms, "vBC"), vicms = valor(icms, "vICMS");
    const Money vibs = valor(t, "vIBS"), vcbs = valor(t, "gCBS/vCBS");

    // VB01-10: the item's value, its IBS and CBS in it once the customer
    // pays them on top; they are already in the line's value once it
    // holds them.
    if (det.child("vItem").valid()) {
      const Money v = vprod - vdesc - valor(icms, "vICMSDeson") + valor(icms, "vICMSST") + valor(icms, "vFCPST") + vfrete + vseg +
                      voutro + vii + valor(imposto, "IPI/IPITrib/vIPI") + valor(det, "impostoDevol/IPI/vIPIDevol");
      const Money vitem = valor(det, "vItem");
      c.confere("VB01-10", vitem, v, n, "vItem");
      itens += vitem;
    } else if (lei.aliquotas) {
      c.quebra("1137", rotulo(n) + QStringLiteral("falta vItem"));
    }

    // 528: the ICMS of a taxed situation is its base by its rate, a cent
    // either way, on a normal note; its base and amount go into the
    // note's (531, 532).
    const QString csticms = texto(icms, "CST");
    if (normal && (csticms == QLatin1String("00") || csticms == QLatin1String("10") || csticms == QLatin1String("20") ||
                   csticms == QLatin1String("70"))) {
      const Money calculado = vbcicms.percent(taxa(icms, "pICMS"), 4);
      const Money diferenca = vicms - calculado;
      if (diferenca > Money::fromCents(1) || diferenca < -Money::fromCents(1))
        c.quebra("528", rotulo(n) + QStringLiteral("vICMS é %1 e vBC × pICMS dá %2").arg(vicms.format(), calculado.rounded(2).format()));
    }
    baseicms += vbcicms;
    valoricms += vicms;

    // NA15-10 and NA17-10: the item's interstate sharing on its own base.
    const Money vicmsufdest = valor(partilha, "vICMSUFDest");
    if (partilha.valid()) {
      const Money base = valor(partilha, "vBCUFDest");
      const double diferencial = std::max(0.0, taxa(partilha, "pICMSUFDest") - taxa(partilha, "pICMSInter"));
      const Money diferenca = base.percent(diferencial);
      const Money dodestino = diferenca.percent(taxa(partilha, "pICMSInterPart"));
      const Money vicmsufremet = valor(partilha, "vICMSUFRemet");
      c.confere("NA15-10", vicmsufdest, dodestino, n, "vICMSUFDest");
      c.confere("NA17-10", vicmsufremet, diferenca - dodestino, n, "vICMSUFRemet");
      destino += vicmsufdest;
      remetente += vicmsufremet;
    }

    // The Simples' activity of the item (our reading of the rules of
    // the Simples' groups: from the day its groups are owed, every item of
    // an issuer of the Simples gives it).
    if (lei.simples && atividade && !tem(prod, "cAtivSN")) c.quebra("1283", rotulo(n) + QStringLiteral("falta cAtivSN"));

    // A MEI's items carry no IBS and CBS.
    if (mei && g.valid()) c.quebra("1279", rotulo(n) + QStringLiteral("grupo IBSCBS informado para o MEI"));

    // The Simples' own group: its amounts the item's value (goods,
    // freight, insurance, other costs, less the discount, without the
    // taxes billed on top) at the effective rates.
    if (const xml::Element sn = g.child("gTribSN"); sn.valid()) {
      comsimples = true;
      const xml::Element gibs = sn.child("gIBSSN");
      if (!dosimples && !excesso) c.quebra("1279", rotulo(n) + QStringLiteral("gTribSN para emitente fora do Simples Nacional"));
      if (excesso && gibs.valid())
        c.quebra("1282", rotulo(n) + QStringLiteral("gIBSSN para emitente com o IBS fora do Simples (excesso de sublimite)"));
      Money operacao = vprod + vfrete + vseg + voutro - vdesc;
      if (lei.tributosnoproduto) operacao -= vibs + vcbs;
      if (operacao < Money()) operacao = Money();
      const Money vibssn = valor(gibs, "vIBSSN"), vcbssn = valor(sn, "gCBSSN/vCBSSN");
      if (gibs.valid()) {
        const double pibssn = taxa(gibs, "pIBSSN");
        if (lei.simples && lei.simples->pibs && pibssn != *lei.simples->pibs)
          c.quebra("1275", rotulo(n) + QStringLiteral("pIBSSN não é a alíquota efetiva do período"));
        c.confere("1275", vibssn, operacao.percent(pibssn), n, "vIBSSN");
      }
      const double pcbssn = taxa(sn, "gCBSSN/pCBSSN");
      if (lei.simples && lei.simples->pcbs && pcbssn != *lei.simples->pcbs)
        c.quebra("1276", rotulo(n) + QStringLiteral("pCBSSN não é a alíquota efetiva do período"));
      c.confere("1276", vcbssn, operacao.percent(pcbssn), n, "vCBSSN");
      ibssn += vibssn;
      cbssn += vcbssn;
    } else if (g.valid() && (dosimples || excesso) && lei.simples) {
      c.quebra("1284", rotulo(n) + QStringLiteral("falta gTribSN para emitente do Simples Nacional"));
    }

    // The IBS and CBS of a sale.
    if (!g.valid()) {
      if (lei.aliquotas) c.quebra("1115", rotulo(n) + QStringLiteral("falta o grupo IBSCBS"));
      continue;
    }
    comgrupos = true;
    const QString cst = texto(g, "CST"), classe = texto(g, "cClassTrib");
    if (!cstconhecido(cst)) c.quebra("1020", rotulo(n) + QStringLiteral("CST %1 inexistente").arg(cst));
    if (!seisdigitos(classe)) c.quebra("1023", rotulo(n) + QStringLiteral("cClassTrib %1 inexistente").arg(classe));
    else if (!classe.startsWith(cst)) c.quebra("1024", rotulo(n) + QStringLiteral("cClassTrib %1 não é do CST %2").arg(classe, cst));
    const bool isento = cst == QLatin1String("400") || cst == QLatin1String("410");
    if (t.valid() && isento) c.quebra("1021", rotulo(n) + QStringLiteral("gIBSCBS informado para o CST %1").arg(cst));
    // Inside the Simples the item carries gTribSN, not gIBSCBS.
    if (t.valid() && dosimples) c.quebra("1280", rotulo(n) + QStringLiteral("gIBSCBS informado para emitente do Simples Nacional"));
    if (!t.valid() && !isento && !dosimples) c.quebra("1022", rotulo(n) + QStringLiteral("falta gIBSCBS para o CST %1").arg(cst));
    if (!t.valid()) continue;
    const xml::Element gibsuf = t.child("gIBSUF"), gibsmun = t.child("gIBSMun"), gcbs = t.child("gCBS");
    const double pibsuf = taxa(gibsuf, "pIBSUF"), pibsmun = taxa(gibsmun, "pIBSMun"), pcbs = taxa(gcbs, "pCBS");
    const Money vibsuf = valor(gibsuf, "vIBSUF"), vibsmun = valor(gibsmun, "vIBSMun");
    if (excesso && (pcbs != 0 || vcbs != Money()))
      c.quebra("1281", rotulo(n) + QStringLiteral("CBS em gIBSCBS para emitente com a CBS no Simples (excesso de sublimite)"));
    if (lei.aliquotas) {
      const company::PeriodoIbsCbs& a = *lei.aliquotas;
      if (pibsuf != a.pibsuf.value_or(-1)) c.quebra("1026", rotulo(n) + QStringLiteral("pIBSUF não é o do ano"));
      if (pibsmun != a.pibsmun.value_or(-1)) c.quebra("1036", rotulo(n) + QStringLiteral("pIBSMun não é o do ano"));
      if (!excesso && pcbs != a.pcbs.value_or(-1)) c.quebra("1037", rotulo(n) + QStringLiteral("pCBS não é o do ano"));
    }
    // The base the law gives (LC 214 art. 12 § 2), from the goods' value:
    // a line's value that holds the item's IBS and CBS gives them back.
    Money base = vprod + vfrete + vseg + voutro + vii - vdesc - valor(imposto, "PIS/*/vPIS") - valor(imposto, "COFINS/*/vCOFINS") -
                 vicms - vicmsufdest - valor(icms, "vFCP") - valor(partilha, "vFCPUFDest") - valor(imposto, "ISSQN/vISSQN");
    if (lei.tributosnoproduto) base -= vibs + vcbs;
    if (base < Money()) base = Money();
    const Money vbc = valor(t, "vBC");
    c.confere("LC214-12", vbc, base, n, "vBC do IBS e da CBS");
    c.confere("1041", vibsuf, vbc.percent(pibsuf), n, "vIBSUF");
    c.confere("1052", vibsmun, vbc.percent(pibsmun), n, "vIBSMun");
    c.confere("1150", vibs, vibsuf + vibsmun, n, "vIBS");
    c.confere("1069", vcbs, vbc.percent(pcbs), n, "vCBS");
    bc += vbc;
    uf += vibsuf;
    mun += vibsmun;
    ibs += vibs;
    cbs += vcbs;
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

namespace {

// What the user changes on the note form to mend a broken rule.
QString conserto(const QString& regra) {
  const int codigo = regra.toInt();
  if (codigo == 851)
    return QStringLiteral("Faça as parcelas da aba \"Forma de Pagamento\" somarem o total do documento: um IPI que a "
                          "situação \"CstIPI\" da nota não cobra (caixa \"Val IPI\" de um item) afasta os dois; zere-o ou "
                          "mude a situação, e clique em \"Recalcular\" nessa aba.");
  if (codigo == 865 || codigo == 866 || codigo == 869)
    return QStringLiteral("Faça as parcelas e o \"Recebido\" da aba \"Forma de Pagamento\" pagarem o total do documento.");
  if (codigo >= 1020 && codigo <= 1025)
    return QStringLiteral("Corrija a classificação do IBS e da CBS (CST e cClassTrib) no cadastro da Natureza de Operação ou "
                          "no do Produto.");
  if (codigo >= 1275 && codigo <= 1284)
    return QStringLiteral("Corrija as alíquotas efetivas do Simples em Configurações do Sistema, aba Notas Fiscais.");
  if (codigo == 1026 || codigo == 1036 || codigo == 1037)
    return QStringLiteral("Corrija as alíquotas de IBS e CBS do ano em Configurações do Sistema, aba Notas Fiscais.");
  return QStringLiteral("Salve de novo os itens que mudaram e recalcule a nota (aba \"Forma de Pagamento\", \"Recalcular\").");
}

}  // namespace

QString recusapelasregras(const std::vector<RegraQuebrada>& quebradas) {
  QStringList linhas{QStringLiteral("A nota não segue as regras da autoridade e não foi gerada:")};
  QStringList consertos;
  for (const RegraQuebrada& q : quebradas) {
    linhas << QStringLiteral("regra %1: %2").arg(q.regra, q.texto);
    if (const QString c = conserto(q.regra); !consertos.contains(c)) consertos << c;
  }
  return (linhas + consertos).join(u'\n');
}

}  // namespace fiscal
