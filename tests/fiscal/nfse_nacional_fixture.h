#pragma once
// The service note of the RPS fixture made ready for the national NFS-e
// issuer: a company of the Simples Nacional (its regime stored) with its
// NBS code and IBS/CBS operation indicator, the note's nature with its
// IBS/CBS classification, and the test PKI's certificate to sign with;
// the schema folder of each edition of the national layout.

#include <QDateTime>
#include <QProcess>
#include <QTemporaryFile>
#include <QTimeZone>

#include "fiscal/nfse/dps_record.h"
#include "fiscal/nfse/edicao_nacional.h"
#include "platform/fiscal/esquema_nfe.h"
#include "platform/fiscal/nfe/certificado.h"
#include "platform/fiscal/pki_teste.h"
#include "platform/xml/document.h"
#include "rps_fixture.h"

namespace testnfse {

class Nacional : public testrps::Rps {
 public:
  void SetUp() override {
    // A service note's nature is the code its form's "Natureza" list gives:
    // "1 - Tributação no município".
    natureza = QStringLiteral("1");
    Rps::SetUp();
    testsupport::installProgramTables({{"mestre1", "NATUREZAS"}, {"SENHAS", "EDICOES NFSE NACIONAL"}});
    common::empresa().codmunicipioemitente = QStringLiteral("3509502");
    common::empresa().destinonfse = common::NfseDestino::NacionalRestrita;
    bnc().execute(QStringLiteral("UPDATE EMPRESA SET crt = 1, [nfse nbs] = '120011000', [nfse indop] = '100301'"));
    bnc().execute(QStringLiteral("INSERT INTO NATUREZAS (NATUREZA, DESCRICAO, TRIBUTAVEL, [CST IBS CBS], [CCLASSTRIB IBS CBS]) "
                                 "VALUES ('1', 'TRIBUTACAO NO MUNICIPIO', TRUE, '000', '000001')"));
  }

  static QDateTime agora() { return QDateTime(QDate(2027, 1, 3), QTime(10, 0), QTimeZone(-3 * 3600)); }

  fiscal::DpsMontada monta(qint64 numero = 7, const QString& nota = QStringLiteral("1234"), const QDateTime& quando = agora()) {
    return fiscal::montadps(bnc(), {nota, common::empresa().destinonfse, quando, QStringLiteral("1"), numero});
  }

  // The folder in tests/fiscal/schemas of the edition's schemas.
  static QString pastadaedicao(fiscal::EdicaoNacional e) {
    switch (e) {
      case fiscal::EdicaoNacional::Rtc2025:
        return QStringLiteral("NFSe_RTC_v1.01");
      case fiscal::EdicaoNacional::Reforma2026:
        return QStringLiteral("NFSe_v1.01_producao");
      case fiscal::EdicaoNacional::Revisao2026:
        break;
    }
    return QStringLiteral("NFSe_v1.01_NT009");
  }
  // The folder of the edition production takes on the tests' day.
  static QString pastadeproducao() {
    return pastadaedicao(fiscal::edicaonacional(common::bancsenha(), common::NfseDestino::NacionalProducao, agora().date()));
  }

  // The test PKI's A1 certificate, opened.
  static nfe::Certificado certificado() {
    return nfe::Certificado::abre(testnfe::pki().cliente, testnfe::pki().senha, QDateTime::currentDateTime());
  }

  // The text of the element at that path of local names under the root.
  static QString campo(const QByteArray& xml, const QString& caminho) {
    const xml::Document d = xml::Document::read(xml);
    xml::Element e = d.root();
    for (const QString& nome : caminho.split(u'/')) {
      e = e.child(nome.toUtf8().constData());
      if (!e.valid()) return QStringLiteral("<none>");
    }
    return e.text();
  }

  // xmlsec1's verdict on the signature of the signed element.
  static QString verifica(const QByteArray& assinado, const char* elemento) {
    QTemporaryFile f;
    if (!f.open()) return QStringLiteral("no file");
    f.write(assinado);
    f.flush();
    QProcess p;
    p.start(QStringLiteral("xmlsec1"), {QStringLiteral("--verify"), QStringLiteral("--id-attr:Id"),
                                        QStringLiteral("http://www.sped.fazenda.gov.br/nfse:") + QString::fromLatin1(elemento),
                                        QStringLiteral("--trusted-pem"), testnfe::pki().ca, f.fileName()});
    if (!p.waitForFinished(30000)) return QStringLiteral("xmlsec1 did not end");
    return p.exitCode() == 0 ? QString() : QString::fromLocal8Bit(p.readAllStandardError());
  }

  static bool valida(const QByteArray& xml, const QString& xsd, QString* erros, const QString& pasta = pastadeproducao()) {
    return testnfe::validacontra(xml, xsd, erros, pasta);
  }
};

}  // namespace testnfse
