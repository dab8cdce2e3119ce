#include <QCryptographicHash>

#include "platform/fiscal/nfe/formato.h"
#include "platform/fiscal/nfe/util.h"
#include "platform/xml/writer.h"

namespace nfe {

QString Util::NFe310(const QString& versao, const QString& chave, const QString& ide, const QString& emitente,
                     const QString& avulsa, const QString& dest, const QString& retirada, const QString& entrega,
                     const QString& det, const QString& total, const QString& transp, const QString& cobr, const QString& pag,
                     const QString& infAdic, const QString& exporta, const QString& compra, const QString& cana,
                     const QString& infNFeSupl) {
  qsizetype partes = 0;
  for (const QString* p : {&ide, &emitente, &avulsa, &dest, &retirada, &entrega, &det, &total, &transp, &cobr, &pag, &infAdic,
                           &exporta, &compra, &cana})
    partes += p->size();
  const QString inf = xml::Builder(QStringLiteral("infNFe"))
                          .reserve(partes)
                          .attribute(QStringLiteral("versao"), versao)
                          .attribute(QStringLiteral("Id"), QStringLiteral("NFe") + chave)
                          .raw(ide)
                          .raw(emitente)
                          .raw(avulsa)
                          .raw(dest)
                          .raw(retirada)
                          .raw(entrega)
                          .raw(det)
                          .raw(total)
                          .raw(transp)
                          .raw(cobr)
                          .raw(pag)
                          .raw(infAdic)
                          .raw(exporta)
                          .raw(compra)
                          .raw(cana)
                          .text();
  return xml::Builder(QStringLiteral("NFe"))
      .reserve(inf.size() + infNFeSupl.size())
      .attribute(QStringLiteral("xmlns"), QStringLiteral("http://www.portalfiscal.inf.br/nfe"))
      .raw(inf)
      .raw(infNFeSupl)
      .text();
}

Util::EnderecosNfce Util::enderecosnfce(const QString& uf, int tpAmb) {
  // SEFAZ-SP's addresses; other states come from the installation.
  if (uf.compare(QLatin1String("SP"), Qt::CaseInsensitive) == 0) {
    if (tpAmb == 1)
      return {QStringLiteral("https://www.nfce.fazenda.sp.gov.br/NFCeConsultaPublica/Paginas/ConsultaQRCode.aspx"),
              QStringLiteral("https://www.nfce.fazenda.sp.gov.br/consulta")};
    return {QStringLiteral("https://www.homologacao.nfce.fazenda.sp.gov.br/NFCeConsultaPublica/Paginas/ConsultaQRCode.aspx"),
            QStringLiteral("https://www.homologacao.nfce.fazenda.sp.gov.br/consulta")};
  }
  return {};
}

QString Util::qrcodenfce(const QString& urlqrcode, const QString& chave, int tpAmb, const QString& idCSC, const QString& CSC) {
  QString id = idCSC.trimmed();
  while (id.size() > 1 && id.startsWith(QLatin1Char('0'))) id.remove(0, 1);
  const QString parametros = chave + QStringLiteral("|2|") + QString::number(tpAmb) + QLatin1Char('|') + id;
  const QByteArray hash =
      QCryptographicHash::hash((parametros + CSC.trimmed()).toUtf8(), QCryptographicHash::Sha1).toHex().toUpper();
  return urlqrcode + QStringLiteral("?p=") + parametros + QLatin1Char('|') + QString::fromLatin1(hash);
}

QString Util::infNFeSupl(const QString& chave, int tpAmb, const QString& idCSC, const QString& CSC, const QString& urlqrcode,
                         const QString& urlChave) {
  return xml::Builder(QStringLiteral("infNFeSupl"))
      .field(QStringLiteral("qrCode"), qrcodenfce(urlqrcode, chave, tpAmb, idCSC, CSC))
      .field(QStringLiteral("urlChave"), urlChave)
      .text();
}

}  // namespace nfe
