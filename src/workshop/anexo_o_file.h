#pragma once
// The Anexo O: the regulator's annex of the conformity seals used in a
// period, a ";"-separated text file in Windows-1252 with CR LF line ends,
// written from the rows the seal annex staged in QUANTIDADE DE PRODUCAO.
// Values are never quoted: the regulator's sheet reads them as they stand.

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariant>
#include <optional>

namespace db {
class Connection;
}

namespace workshop {

// The head of the file: the panel's texts as they stand and the company.
struct CabecalhoAnexoO {
  QString datainicial, datafinal;            // Text1(0), Text1(1)
  QString nomeempresa;                       // the company's name
  QString cnpj;                              // the default company's CNPJ
  QString certificado;                       // the company's DCF registration
  QString penultimainicial, penultimafinal;  // Text2(4), Text2(5): the purchase before the newest
  QString ultimainicial, ultimafinal;        // Text2(2), Text2(3): the newest purchase
  QString estoqueinicial, estoquefinal;      // Text2(0), Text2(1)
  QString inutilizados;                      // Text2(6)
};

// One staged order; a null column is an invalid QVariant.
struct LinhaAnexoO {
  QVariant data;
  QString ordem;
  QVariant nota;
  QVariant bc, abc, co2, ap, esa;
  QVariant total;
  QVariant seloinicial, selofinal;
  QVariant numeroordem;
};

// The staged rows, in order of the order number (on BNC4).
QList<LinhaAnexoO> leanexoo(const db::Connection& bnc4);

// The whole file: head, titles, one line per order, the two totals; nulls
// count 0 in the totals.
QByteArray textoanexoo(const CabecalhoAnexoO& cabecalho, const QList<LinhaAnexoO>& linhas);

// "anexo_o" + ddmmyy + "a" + ddmmyy + ".csv": anexo_o010125a310125.csv.
QString nomeanexoo(const QDate& inicio, const QDate& fim);

// The workbook the regulator's sheet comes from, "anexo_o.xls" in the
// documents folder (the name in any case); nothing when it is missing.
std::optional<QString> modeloanexoo(const QString& pastadocumentos);

// Writes the file under a temporary name beside it and renames it over any
// earlier one: on failure no file of that name is left changed and the
// error's text comes back.
std::optional<QString> gravaanexoo(const QString& caminho, const QByteArray& conteudo);

}  // namespace workshop
