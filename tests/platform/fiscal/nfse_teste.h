#pragma once
// What the service-invoice component's tests share: the test certificate
// opened for the run under its file name, RPS records built field by field
// to their widths, and xmlsec1 verifying every signature of a document.

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

#include "platform/fiscal/nfe/certificado.h"
#include "platform/fiscal/nfse/leiaute.h"
#include "platform/fiscal/pki_teste.h"

namespace testnfse {

// The name the component is given for the test certificate.
inline QString nomecertificado() { return QFileInfo(testnfe::pki().cliente).fileName(); }

// Opens the test certificate into the run's store, as the chooser does.
inline void abrecertificado() {
  const nfe::Certificado c =
      nfe::Certificado::abre(testnfe::pki().cliente, testnfe::pki().senha, QDateTime::currentDateTimeUtc());
  ASSERT_TRUE(c.aberto()) << qPrintable(c.mensagem());
  nfe::Certificados::daexecucao().guarda(QFileInfo(testnfe::pki().cliente).absoluteFilePath(), c);
}

// A record of the layout: each field its value, left-justified and padded
// with blanks to its width (a longer value is kept, to break the record).
inline QString registro(std::span<const nfse::Campo> campos, const QHash<QString, QString>& valores) {
  QString r;
  for (const nfse::Campo& c : campos) r += valores.value(QLatin1String(c.nome)).leftJustified(c.largura, u' ');
  return r;
}

// The fields of an ABRASF record of a service to a company.
inline QHash<QString, QString> camposabrasf() {
  return {
      {"ide_nNF", "000000000000123"},
      {"ide_serie", "1"},
      {"ide_Tipo", "1"},
      {"ide_dEmi", "2015-03-17T10:20:30"},
      {"ide_dNatu", "1"},
      {"ide_regime", " "},
      {"OptanteSimplesNacional", "2"},
      {"IncentivadorCultural", "2"},
      {"Status", "1"},
      {"valorservicos", "000000000010000"},
      {"valordeducoes", "000000000000000"},
      {"valorpis", "000000000000065"},
      {"valorcofins", "000000000000300"},
      {"valorinss", "000000000000000"},
      {"valorir", "000000000000150"},
      {"valorcsll", "000000000000100"},
      {"issretido", "2"},
      {"valoriss", "000000000000500"},
      {"valorissretido", "000000000000000"},
      {"outrasretencoes", "000000000000000"},
      {"basecalculo", "000000000010000"},
      {"Aliquota", "00500"},
      {"valorliquidonfse", "000000000009385"},
      {"descontoincondicionado", "000000000000000"},
      {"descontocondicionado", "000000000000000"},
      {"itemlistaservico", "1401"},
      {"emi_CNAE", "3311200"},
      {"CodigoTributacaoMunicipio", "140101"},
      {"Discriminacao", "RECARGA DE EXTINTORES & TESTE <HIDROSTATICO> AÇÃO"},
      {"emi_cMun", "4314902"},
      {"emi_CNPJ", "12345678000195"},
      {"emi_IM", "000000000012345"},
      {"dest_CPF", ""},
      {"dest_CNPJ", "98765432000110"},
      {"dest_cIMun", "555"},
      {"dest_xNome", "CONDOMÍNIO EDIFÍCIO SÃO JOÃO"},
      {"dest_xLgr", "RUA DOS ANDRADAS"},
      {"dest_nro", "1234"},
      {"dest_xCpl", "SALA 2"},
      {"dest_xBairro", "CENTRO"},
      {"dest_cMun", "4314902"},
      {"dest_UF", "RS"},
      {"dest_CEP", "90020000"},
      {"dest_fone", "05132221111"},
      {"dest_email", "sindico@example.com"},
  };
}

// The exit code of xmlsec1 verifying signature n (from 1) of the document
// against the test CA, the Id attributes of the elements named registered
// in namespace ns.
inline int verificaassinatura(const QByteArray& xml, const QString& ns, const QStringList& elementos, int n = 1) {
  QTemporaryDir dir;
  const QString arquivo = QDir(dir.path()).filePath(QStringLiteral("assinado.xml"));
  QFile f(arquivo);
  if (!f.open(QIODevice::WriteOnly)) return -1;
  f.write(xml);
  f.close();
  QStringList argumentos{QStringLiteral("--verify")};
  for (const QString& e : elementos) argumentos << QStringLiteral("--id-attr:Id") << ns + u':' + e;
  argumentos
      << QStringLiteral("--trusted-pem") << testnfe::pki().ca << QStringLiteral("--node-xpath")
      << QStringLiteral("(//*[local-name()='Signature' and namespace-uri()='http://www.w3.org/2000/09/xmldsig#'])[%1]").arg(n)
      << arquivo;
  QProcess p;
  p.start(QStringLiteral("xmlsec1"), argumentos);
  if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit) return -1;
  return p.exitCode();
}

}  // namespace testnfse
