/*
 * Turns the text of a registration page into fields, then into the box numbers and values a
 * register form is to receive. lecartaocnpj replaces the card's known labels with ";" and splits
 * there, so a field is known only by its position, and a ";" gained or lost shifts the fields
 * behind it. It fills campos only for a card that splits. The two caixas functions then read
 * fields by number through campo and cut each value to its column's width.
 */
#include "remote/cnpj_card_record.h"

#include <optional>

#include "common/fixed_fields.h"
#include "platform/db/schema.h"
#include "registers/municipio_record.h"
#include "registers/schema.h"

namespace remote {
namespace {

// The width of a register's column as the register declares it (0: uncut).
int largura(const QString& tabela, const QString& coluna) {
  static const db::Schema cadastros = [] {
    db::Schema s;
    registers::declareSchema(s);
    return s;
  }();
  if (const db::TableDef* t = cadastros.find(QStringLiteral("mestre1"), tabela))
    for (const db::ColumnDef& c : t->columns)
      if (c.name.compare(coluna, Qt::CaseInsensitive) == 0) return c.length;
  return 0;
}

QString cortado(const QString& valor, const QString& tabela, const QString& coluna) {
  const int n = largura(tabela, coluna);
  return n > 0 ? valor.left(n) : valor;
}

// Control characters go, except the tab and line ends the cleaning drops
// where the card's layout needs them dropped.
QString semcontrole(const QString& texto) {
  QString s;
  s.reserve(texto.size());
  for (const QChar c : texto) {
    const char16_t u = c.unicode();
    if ((u < 0x20 && u != 9 && u != 10 && u != 13) || u == 0x7f || (u >= 0x80 && u < 0xa0)) continue;
    s += c;
  }
  return s;
}

// Writes a value into the boxes, cut to the width of its column of `tabela`.
auto escritor(std::vector<CaixaCartao>& caixas, const QString& tabela) {
  // The cut value comes back as a copy, so it survives later growth of the vector; `caixas` is
  // held by reference and must outlive the writer.
  return [&caixas, tabela](int caixa, const QString& valor, const char* coluna) {
    caixas.push_back({caixa, cortado(valor, tabela, QString::fromUtf8(coluna))});
    return caixas.back().valor;
  };
}

// Repeats because a removal can join its neighbours into a new match. `trecho` must not be empty,
// or the loop would never end.
void removetodos(QString& s, const QString& trecho) {
  while (s.contains(trecho)) s.remove(trecho);
}

}  // namespace

QString CartaoCnpj::campo(int indice) const { return indice >= 0 && indice < campos.size() ? campos[indice] : QString(); }

CartaoCnpj lecartaocnpj(const QString& pagina, bool chaveacesso) {
  CartaoCnpj c;
  if (pagina.toUtf8().size() > MaximoPagina) return c;
  QString s = semcontrole(pagina);
  // ";" is to mark the fields, so the page's own must go before the labels are turned into it.
  for (const QChar sinal : {QChar(u';'), QChar(u'\''), QChar(u'"')}) s.replace(sinal, QChar(u' '));
  if (s.contains(QStringLiteral("CNPJ não é válido"))) {
    c.leitura = LeituraCartao::Invalido;
    return c;
  }
  removetodos(s, QStringLiteral("    "));
  for (const QChar fim : {QChar(9), QChar(10), QChar(13)}) s.remove(fim);
  // Two blanks become one; three become two here, and the next line removes both.
  s.replace(QStringLiteral("  "), QStringLiteral(" "));
  s.remove(QStringLiteral("  "));
  if (chaveacesso) {
    c.leitura = LeituraCartao::Campos;
    c.texto = s;
    return c;
  }

  const QString cabecalho = QStringLiteral("CADASTRO NACIONAL DA PESSOA JURÍDICA");
  const qsizetype inicio = s.indexOf(cabecalho);
  s = inicio >= 0 ? s.mid(inicio + cabecalho.size()) : s.mid(35);

  // The order matters: "NÚMERO DE INSCRIÇÃO" goes before "NÚMERO", which would otherwise leave "
  // DE INSCRIÇÃO" behind in the value. MATRIZ and FILIAL keep their word, which is itself field 1.
  static const std::pair<const char*, const char*> rotulos[] = {
      {"NÚMERO DE INSCRIÇÃO", ";"},
      {"MATRIZ", ";MATRIZ"},
      {"FILIAL", ";FILIAL"},
      {"COMPROVANTE DE INSCRIÇÃO E DE SITUAÇÃO CADASTRAL", ""},
      {"DATA DE ABERTURA", ";"},
      {"NOME EMPRESARIAL", ";"},
      {"TÍTULO DO ESTABELECIMENTO (NOME DE FANTASIA)", ";"},
      {"CÓDIGO E DESCRIÇÃO DA ATIVIDADE ECONÔMICA PRINCIPAL", ";"},
      {"CÓDIGO E DESCRIÇÃO DAS ATIVIDADES ECONÔMICAS SECUNDÁRIAS", ";"},
      {"CÓDIGO E DESCRIÇÃO DA NATUREZA JURÍDICA", ";"},
      {"LOGRADOURO", ";"},
      {"NÚMERO", ";"},
      {"COMPLEMENTO", ";"},
      {"CEP", ";"},
      {"BAIRRO/DISTRITO", ";"},
      {"MUNICÍPIO", ";"},
      {"UF ", ";"},
      {"DATA DA SITUAÇÃO CADASTRAL", ";"},
  };
  for (const auto& [rotulo, troca] : rotulos) s.replace(QString::fromUtf8(rotulo), QString::fromUtf8(troca));

  // An activity such as "COMÉRCIO AUTOMOTIVO DE PEÇAS" also contains "MOTIVO DE ", and cutting
  // there would lose the rest of the card.
  if (!s.contains(QStringLiteral("AUTOMOTIVO DE "))) {
    const qsizetype motivo = s.indexOf(QStringLiteral("MOTIVO DE "));
    if (motivo >= 0) s.truncate(motivo);
  }
  s.replace(QStringLiteral("SITUAÇÃO CADASTRAL"), QStringLiteral(";"));
  s.replace(QStringLiteral("PORTE DA EMPRESA"), QStringLiteral(";"));
  s.remove(QStringLiteral("********"));
  s.remove(QStringLiteral("**"));
  s = s.trimmed();
  // The first label leaves a ";" in front. Without it ";12 ;MATRIZ ;01/02/2000" splits into "12",
  // "MATRIZ" and the date, as fields 0, 1 and 2.
  if (s.startsWith(u';')) s.remove(0, 1);
  c.texto = s;
  if (!s.contains(u';')) {
    c.leitura = LeituraCartao::SemCampos;
    return c;
  }
  // Empty parts are kept, so a value masked with asterisks still holds its place.
  for (const QString& campo : s.split(u';')) c.campos << campo.trimmed();
  c.leitura = LeituraCartao::Campos;
  return c;
}

std::vector<CaixaCartao> caixasdocliente(const CartaoCnpj& c, const db::Connection& bnc, const QDate& hoje) {
  std::vector<CaixaCartao> caixas;
  // These come first in the list, so box 10 ends up empty when the municipality is not found.
  for (int i : {1, 12, 4, 16, 20, 5, 7, 6, 10, 8, 30, 33, 53, 32, 55, 52, 54}) caixas.push_back({i, QString()});
  auto poe = escritor(caixas, QStringLiteral("CADASTRO DE CLIENTES"));
  poe(1, c.campo(3), "CLIENTE");
  poe(12, c.campo(0), "CGC");
  poe(16, c.campo(9), "numero");
  poe(4, c.campo(8), "ENDEREÇO");
  poe(20, c.campo(10), "complemento");
  poe(5, c.campo(12), "BAIRRO");
  // The lookup below takes the state and city as cut, not as the page gave them.
  const QString estado = poe(7, c.campo(14), "ESTADO");
  const QString cidade = poe(6, c.campo(13), "cidade");
  if (const std::optional<QString> codigo = registers::codigomunicipio(bnc, cidade, estado))
    poe(10, *codigo, "codigo municipio");
  poe(8, common::formatacamponumero(c.campo(11), 0), "CEP");
  poe(30, c.campo(1), "TIPO EMPRESA");
  poe(33, c.campo(5), "Descricao Cnae");
  poe(53, c.campo(4), "nome Fantasia");
  poe(32, c.campo(7), "descricao nat juridica");
  poe(55, c.campo(c.campodasituacao()), "situacao cadastral");
  poe(52, c.campo(2), "Data Abertura");
  poe(54, hoje.toString(QStringLiteral("dd/MM/yyyy")), "Data pesquisa");
  return caixas;
}

// A field the card lacks still yields its box, with an empty value. The number and complement
// (fields 9 and 10) are not passed on.
std::vector<CaixaCartao> caixasdofornecedor(const CartaoCnpj& c) {
  std::vector<CaixaCartao> caixas;
  auto poe = escritor(caixas, QStringLiteral("CADASTRO DE FORNECEDOR"));
  poe(1, c.campo(3), "FORNECEDOR");
  poe(2, c.campo(4), "NOME FANTASIA");
  poe(3, c.campo(8), "ENDERECO");
  poe(5, c.campo(12), "BAIRRO");
  poe(6, c.campo(14), "ESTADO");
  poe(7, c.campo(13), "CIDADE");
  poe(8, common::formatacamponumero(c.campo(11), 0), "CEP");
  poe(11, c.campo(0), "CGC");
  return caixas;
}

}  // namespace remote
