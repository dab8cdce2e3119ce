#pragma once
// The RPS records the note form hands to the component, cut into their
// fixed-width fields, and the batch documents made of those fields: the
// ABRASF LoteRps (also PAULISTANA's record), and the DSF Lote of a header
// and its service lines. The documents come out unsigned.

#include <QHash>
#include <QString>
#include <QStringList>
#include <span>

namespace nfse {

struct Campo {
  const char* nome;
  int largura;
};

// The 52 fields of the ABRASF / GINFES-type record (3053 characters),
// shared by the PAULISTANA record.
std::span<const Campo> camposabrasf();
// The DSF header (2459 characters) and each of its service lines (122).
std::span<const Campo> camposdsf();
std::span<const Campo> camposdsfitem();

// The fields of one record by name; a record of the wrong length gives
// no fields and erros names the ones whose bounds are not found.
struct Registro {
  QHash<QString, QString> valores;
  QStringList erros;
  bool valido() const { return erros.isEmpty(); }
  // The field as written, or trimmed of blanks at both ends.
  QString bruto(const char* nome) const { return valores.value(QLatin1String(nome)); }
  QString texto(const char* nome) const { return bruto(nome).trimmed(); }
};

Registro cortaregistro(const QString& texto, std::span<const Campo> campos);

// Field values as the documents want them; each answers false (and names
// the field in erros) when the field is not of its kind.
// An amount of 15 digits with two implied decimals: "000000000010000" -> "100.00".
QString valor(const Registro& r, const char* nome, QStringList& erros);
// Digits only, leading zeros dropped ("0" when all zeros); empty when blank.
QString numero(const Registro& r, const char* nome, QStringList& erros);
// Digits kept as written (CNPJ, CPF, CEP...); empty when blank.
QString digitos(const Registro& r, const char* nome, QStringList& erros);
// "yyyy-MM-ddTHH:mm:ss".
QString datahora(const Registro& r, const char* nome, QStringList& erros);

// The ABRASF EnviarLoteRpsEnvio of one RPS. lote is the batch number.
struct Documento {
  QString xml;
  QStringList erros;
};
Documento loteabrasf(const Registro& r, const QString& lote);
Documento lotepaulistana(const Registro& r, const QString& lote, const QString& cnpj);
Documento lotedsf(const Registro& cabecalho, const QList<Registro>& itens, const QString& lote, const QString& cnpj,
                  const QString& empresa);

// The namespaces of the layouts.
inline constexpr char NsAbrasf[] = "http://www.abrasf.org.br/ABRASF/arquivos/nfse.xsd";
inline constexpr char NsPaulistana[] = "http://www.prefeitura.sp.gov.br/nfe";
inline constexpr char NsDsf[] = "http://localhost:8080/WsNFe2/lote";

}  // namespace nfse
