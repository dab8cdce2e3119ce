#pragma once
// Supplier NF-e files of ours, built field by field: a 4.00 NF-e whose
// values a test sets (items, totals, identification, the emitter and the
// recipient), signed by our signing layer with the test certificate and,
// wrapped in nfeProc or not, valid against the authority's schema
// (tests/fiscal/schemas/PL_010b_V1.30). Hostile variants are made from the
// same text.

#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <vector>

#include "nfe_compra_texto.h"
#include "platform/fiscal/esquema_nfe.h"
#include "platform/fiscal/nfe/assinatura.h"
#include "platform/fiscal/nfe/certificado.h"
#include "platform/fiscal/pki_teste.h"

namespace testnfecompra {

// The text of the file, and the file signed as a supplier sends it.
struct NfeFixa : NfeTexto {
  // Signed, and wrapped in nfeProc when asked.
  QByteArray xml() const {
    EXPECT_TRUE(testnfe::pki().pronta) << qPrintable(testnfe::pki().erro);
    const nfe::Assinado a = nfe::assina(semassinatura(), "infNFe", certificado());
    EXPECT_EQ(a.status, 0) << qPrintable(a.mensagem);
    if (!proc) return a.xml;
    return "<nfeProc xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\">" + a.xml +
           "<protNFe versao=\"4.00\"><infProt><tpAmb>2</tpAmb><verAplic>SP_NFE_PL_009_V4</verAplic>"
           "<chNFe>35160511222333000181550010000012341876543213</chNFe><dhRecbto>2016-05-10T10:35:00-03:00</dhRecbto>"
           "<nProt>135160000000001</nProt><cStat>100</cStat><xMotivo>Autorizado o uso da NF-e</xMotivo></infProt>"
           "</protNFe></nfeProc>";
  }

  static const nfe::Certificado& certificado() {
    static const nfe::Certificado c =
        nfe::Certificado::abre(testnfe::pki().cliente, testnfe::pki().senha, QDateTime::currentDateTime());
    return c;
  }

};

// True when the file is valid against nfe_v4.00.xsd, or procNFe_v4.00.xsd
// for an nfeProc; the schema's messages in *erros otherwise.
inline bool valida(const QByteArray& xml, bool proc, QString* erros) {
  return testnfe::validacontra(xml, proc ? QStringLiteral("procNFe_v4.00.xsd") : QStringLiteral("nfe_v4.00.xsd"), erros);
}

// Files written into a temporary folder, by name.
class Pasta {
 public:
  QString grava(const QString& nome, const QByteArray& conteudo) {
    const QString caminho = QDir(dir_.path()).filePath(nome);
    QFile f(caminho);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(conteudo);
    return caminho;
  }
  QString caminho(const QString& nome) const { return QDir(dir_.path()).filePath(nome); }

 private:
  QTemporaryDir dir_;
};

}  // namespace testnfecompra
