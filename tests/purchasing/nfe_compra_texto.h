/*
 * Builds the text of one supplier invoice as UTF-8 bytes: a caller fills a plain struct of strings
 * that mostly carry defaults, and one method walks them in a fixed element order. Small lambdas
 * append leaf elements, opening tags and closing tags to one shared string, so an opened group has
 * to be closed by hand, innermost first. Values go out as given and nothing is added up from the
 * items, so a caller that needs matching totals sets both sides.
 */
#pragma once
// Supplier NF-e files of ours as text, built field by field: a 4.00 NF-e
// whose values the caller sets (items, totals, identification, the emitter
// and the recipient), unsigned. The tests sign it and check it against the
// authority's schema; the benches read it as it is.

#include <QByteArray>
#include <QString>
#include <utility>
#include <vector>

namespace testnfecompra {

// The emitter (the supplier) and the recipient (the company in hand).
inline const QString CnpjFornecedor = QStringLiteral("11222333000181");
inline const QString CnpjFornecedorFormatado = QStringLiteral("11.222.333/0001-81");
inline const QString CnpjEmpresa = QStringLiteral("99888777000100");
inline const QString CnpjEmpresaFormatado = QStringLiteral("99.888.777/0001-00");

// Amounts are text with a period for decimals and are written as they stand. Setting qCom to
// 3.0000 alone leaves vProd at 10.00, so a caller who wants the product of quantity and price sets
// vProd too.
struct ItemFixo {
  QString cProd = QStringLiteral("00001");
  QString xProd = QStringLiteral("EXTINTOR PO QUIMICO 4KG");
  QString NCM = QStringLiteral("84241000");
  QString CEST;  // "" leaves it out
  QString CFOP = QStringLiteral("5102");
  QString uCom = QStringLiteral("UN");
  QString qCom = QStringLiteral("1.0000");
  QString vUnCom = QStringLiteral("10.0000");
  QString vProd = QStringLiteral("10.00");
  QString uTrib = QStringLiteral("UN");
  QString qTrib;                 // "" repeats qCom
  QString vFrete, vSeg, vOutro;  // the item's own charges, "" for none
  QString xPed;
  QString pICMS = QStringLiteral("18.00");
};

struct NfeTexto {
  QString natOp = QStringLiteral("VENDA DE MERCADORIA");
  QString serie = QStringLiteral("1");
  QString nNF = QStringLiteral("1234");
  QString dhEmi = QStringLiteral("2016-05-10T10:32:00-03:00");
  bool saida = true;  // dhSaiEnt
  QString emitente = CnpjFornecedor;
  QString destinatario = CnpjEmpresa;  // a CNPJ
  QString cpfdestinatario;             // instead of the CNPJ when set
  QString vBC = QStringLiteral("1000.00"), vICMS = QStringLiteral("180.00");
  QString vFrete = QStringLiteral("0.00"), vSeg = QStringLiteral("0.00"), vOutro = QStringLiteral("0.00");
  // One field for three elements: the products' total, the note's total and the payment all take
  // it, so by default 1234.50 stands in each, whatever the items and charges say.
  QString vNF = QStringLiteral("1234.50");
  // One default item to begin with; an emptied list writes no det group at all.
  std::vector<ItemFixo> itens{ItemFixo{}};
  bool proc = false;       // inside nfeProc with its protocol
  bool prefixo = false;    // every element as nfe:...
  bool indentado = false;  // one element a line, indented

  QByteArray semassinatura() const {
    const QString p = prefixo ? QStringLiteral("nfe:") : QString();
    QString x;
    const QString fim = indentado ? QStringLiteral("\n    ") : QString();
    auto e = [&](const char* nome, const QString& valor) {
      // Null and empty differ here: a field set to QString() drops its element, while an empty but
      // non-null text still writes the element with nothing in it.
      if (valor.isNull()) return;
      // Passing the values to one arg call replaces them in a single pass, so a product name that
      // contains %1 is kept as typed instead of being filled in.
      x += QStringLiteral("<%1%2>%3</%1%2>").arg(p, QString::fromLatin1(nome), valor.toHtmlEscaped()) + fim;
    };
    // Takes the whole tag, attributes included, and does not escape it; the closing lambda takes
    // the bare name, so det nItem="1" is closed with det.
    auto abre = [&](const QString& tag) { x += QStringLiteral("<") + p + tag + QStringLiteral(">") + fim; };
    auto fecha = [&](const char* nome) { x += QStringLiteral("</") + p + QString::fromLatin1(nome) + QStringLiteral(">") + fim; };
    x += QStringLiteral("<%1NFe xmlns%2=\"http://www.portalfiscal.inf.br/nfe\">")
             .arg(p, prefixo ? QStringLiteral(":nfe") : QString());
    // The access key is constant text that repeats the defaults below: 35, then 1605 for May 2016,
    // the supplier's CNPJ, 55, series 001, number 000001234 and cNF 87654321. A caller that sets
    // another nNF changes its element alone, not this Id.
    abre(QStringLiteral("infNFe versao=\"4.00\" Id=\"NFe35160511222333000181550010000012341876543213\""));
    abre(QStringLiteral("ide"));
    e("cUF", QStringLiteral("35"));
    e("cNF", QStringLiteral("87654321"));
    e("natOp", natOp);
    e("mod", QStringLiteral("55"));
    e("serie", serie);
    e("nNF", nNF);
    e("dhEmi", dhEmi);
    if (saida) e("dhSaiEnt", dhEmi);
    for (auto [n, v] : {std::pair{"tpNF", "1"},
                        {"idDest", "1"},
                        {"cMunFG", "3550308"},
                        {"tpImp", "1"},
                        {"tpEmis", "1"},
                        {"cDV", "3"},
                        {"tpAmb", "2"},
                        {"finNFe", "1"},
                        {"indFinal", "0"},
                        {"indPres", "1"},
                        {"procEmi", "0"},
                        {"verProc", "FORNECEDOR 1.0"}})
      e(n, QString::fromLatin1(v));
    fecha("ide");
    abre(QStringLiteral("emit"));
    e("CNPJ", emitente);
    e("xNome", QStringLiteral("EXTINTORES FORNECEDORA LTDA"));
    endereco("enderEmit", e, abre, fecha);
    e("IE", QStringLiteral("110042490114"));
    e("CRT", QStringLiteral("3"));
    fecha("emit");
    abre(QStringLiteral("dest"));
    if (cpfdestinatario.isEmpty())
      e("CNPJ", destinatario);
    else
      e("CPF", cpfdestinatario);
    e("xNome", QStringLiteral("NF-E EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL"));
    endereco("enderDest", e, abre, fecha);
    e("indIEDest", QStringLiteral("9"));
    fecha("dest");
    for (std::size_t k = 0; k < itens.size(); ++k) {
      const ItemFixo& i = itens[k];
      // Item numbers start at 1 while the vector starts at 0.
      abre(QStringLiteral("det nItem=\"%1\"").arg(k + 1));
      abre(QStringLiteral("prod"));
      e("cProd", i.cProd);
      e("cEAN", QStringLiteral("SEM GTIN"));
      e("xProd", i.xProd);
      e("NCM", i.NCM);
      // Optional elements are tested for empty here because the lambda itself skips just null text
      // and would write an empty element for "".
      if (!i.CEST.isEmpty()) e("CEST", i.CEST);
      e("CFOP", i.CFOP);
      e("uCom", i.uCom);
      e("qCom", i.qCom);
      e("vUnCom", i.vUnCom);
      e("vProd", i.vProd);
      e("cEANTrib", QStringLiteral("SEM GTIN"));
      e("uTrib", i.uTrib);
      e("qTrib", i.qTrib.isEmpty() ? i.qCom : i.qTrib);
      // The taxable unit price repeats the commercial one, also when qTrib differs from qCom.
      e("vUnTrib", i.vUnCom);
      if (!i.vFrete.isEmpty()) e("vFrete", i.vFrete);
      if (!i.vSeg.isEmpty()) e("vSeg", i.vSeg);
      if (!i.vOutro.isEmpty()) e("vOutro", i.vOutro);
      e("indTot", QStringLiteral("1"));
      if (!i.xPed.isEmpty()) e("xPed", i.xPed);
      fecha("prod");
      abre(QStringLiteral("imposto"));
      abre(QStringLiteral("ICMS"));
      abre(QStringLiteral("ICMS00"));
      e("orig", QStringLiteral("0"));
      e("CST", QStringLiteral("00"));
      e("modBC", QStringLiteral("3"));
      e("vBC", i.vProd);
      e("pICMS", i.pICMS);
      e("vICMS", QStringLiteral("0.00"));
      fecha("ICMS00");
      fecha("ICMS");
      abre(QStringLiteral("PIS"));
      abre(QStringLiteral("PISNT"));
      e("CST", QStringLiteral("07"));
      fecha("PISNT");
      fecha("PIS");
      abre(QStringLiteral("COFINS"));
      abre(QStringLiteral("COFINSNT"));
      e("CST", QStringLiteral("07"));
      fecha("COFINSNT");
      fecha("COFINS");
      fecha("imposto");
      fecha("det");
    }
    abre(QStringLiteral("total"));
    abre(QStringLiteral("ICMSTot"));
    const QString zero = QStringLiteral("0.00");
    e("vBC", vBC);
    e("vICMS", vICMS);
    e("vICMSDeson", zero);
    e("vFCP", zero);
    e("vBCST", zero);
    e("vST", zero);
    e("vFCPST", zero);
    e("vFCPSTRet", zero);
    e("vProd", vNF);
    e("vFrete", vFrete);
    e("vSeg", vSeg);
    e("vDesc", zero);
    e("vII", zero);
    e("vIPI", zero);
    e("vIPIDevol", zero);
    e("vPIS", zero);
    e("vCOFINS", zero);
    e("vOutro", vOutro);
    e("vNF", vNF);
    fecha("ICMSTot");
    fecha("total");
    abre(QStringLiteral("transp"));
    e("modFrete", QStringLiteral("9"));
    fecha("transp");
    abre(QStringLiteral("pag"));
    abre(QStringLiteral("detPag"));
    e("tPag", QStringLiteral("01"));
    e("vPag", vNF);
    fecha("detPag");
    fecha("pag");
    fecha("infNFe");
    fecha("NFe");
    return x.toUtf8();
  }

 private:
  // A template because lambdas have no type that can be named. They capture the caller's string by
  // reference, so the address lands in the same document. Emitter and recipient get the same
  // address under a different group name.
  template <class E, class A, class F>
  static void endereco(const char* grupo, E& e, A& abre, F& fecha) {
    abre(QString::fromLatin1(grupo));
    e("xLgr", QStringLiteral("RUA DAS FLORES"));
    e("nro", QStringLiteral("100"));
    e("xBairro", QStringLiteral("CENTRO"));
    e("cMun", QStringLiteral("3550308"));
    e("xMun", QStringLiteral("SAO PAULO"));
    e("UF", QStringLiteral("SP"));
    e("CEP", QStringLiteral("01001000"));
    e("cPais", QStringLiteral("1058"));
    e("xPais", QStringLiteral("BRASIL"));
    fecha(grupo);
  }
};

}  // namespace testnfecompra
