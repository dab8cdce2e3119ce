#pragma once
// A small generator of collection return files for the tests: 400-character
// lines laid field by field at their positions, numbered in 395-400.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

namespace financetest {

// A line of blanks with the values put at their 1-based start positions.
inline QString linharetorno(QChar tipo, int sequencia, const std::vector<std::pair<int, QString>>& campos) {
  QString l(400, u' ');
  l[0] = tipo;
  for (const auto& [de, valor] : campos) l.replace(de - 1, valor.size(), valor);
  l.replace(394, 6, QStringLiteral("%1").arg(sequencia, 6, 10, QChar(u'0')));
  return l;
}

inline QString cabecalhoretorno(const QString& banco, const QString& literal = QStringLiteral("RETORNO")) {
  return linharetorno(u'0', 1, {{2, QStringLiteral("2") + literal}, {77, banco}});
}

// A detail of bank 341 with the fields the import reads most.
struct TituloTeste {
  QString nossonumero = QStringLiteral("00012345");
  QString ocorrencia = QStringLiteral("06");
  QString data = QStringLiteral("150324");
  QString valor = QStringLiteral("0000000015075");
  QString tarifa = QStringLiteral("0000000000250");
  QString desconto = QStringLiteral("0000000000000");
  QString juros = QStringLiteral("0000000000000");
  QString outros = QStringLiteral("0000000000000");
  QString credito = QStringLiteral("160324");
  QString pago;  // what the bank paid, at 254-266; blank by default
};

inline QString detalhe341(int sequencia, const TituloTeste& t) {
  return linharetorno(u'1', sequencia,
                      {{63, t.nossonumero}, {83, QStringLiteral("109")}, {109, t.ocorrencia}, {111, t.data},
                       {117, QStringLiteral("NF123/1")}, {147, QStringLiteral("100324")}, {153, t.valor}, {176, t.tarifa},
                       {241, t.desconto}, {254, t.pago}, {267, t.juros}, {280, t.outros}, {296, t.credito}});
}

// The file: header, the details, the trailer; lines joined by `fim`.
inline QByteArray arquivoretorno(const QString& banco, const QStringList& detalhes, const QString& fim = QStringLiteral("\r\n")) {
  QStringList linhas{cabecalhoretorno(banco)};
  linhas += detalhes;
  linhas << linharetorno(u'9', int(linhas.size()) + 1, {});
  return (linhas.join(fim) + fim).toLatin1();
}

inline QByteArray arquivo341(const std::vector<TituloTeste>& titulos, const QString& fim = QStringLiteral("\r\n")) {
  QStringList d;
  for (const TituloTeste& t : titulos) d << detalhe341(int(d.size()) + 2, t);
  return arquivoretorno(QStringLiteral("341"), d, fim);
}

}  // namespace financetest
