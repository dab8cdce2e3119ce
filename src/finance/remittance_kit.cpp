#include "finance/remittance_kit.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include "common/fixed_fields.h"
#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/next_number.h"
#include "platform/db/record_set.h"
#include "platform/db/values.h"
#include "platform/numbered_error.h"
#include "platform/win/windows1252.h"

namespace finance {
namespace {

constexpr int TamanhoRegistro = 400;
constexpr qint64 MaiorNumero = 32767;

std::optional<QString> textoounulo(const db::RecordSet& rs, const char* coluna) {
  if (rs[coluna].isNull()) return std::nullopt;
  return rs[coluna].text();
}

void cabe(qint64 n, const char* qual) {
  if (n > MaiorNumero)
    throw platform::NumberedError(6, QStringLiteral("Estouro: o %1 do arquivo passaria de 32767").arg(QLatin1String(qual)));
}

}  // namespace

// --- Records ---------------------------------------------------------------------

void RegistroRemessa::poe(int de, int ate, const QString& valor, const QString& campo, QChar enche, bool aesquerda) {
  if (de != linha_.size() + 1 || ate < de || ate > TamanhoRegistro)
    throw std::logic_error(QStringLiteral("campo %1 fora de ordem: %2-%3").arg(campo).arg(de).arg(ate).toStdString());
  const qsizetype largura = ate - de + 1;
  if (valor.size() > largura)
    throw ValorRecusado(QStringLiteral("%1 não cabe em %2 posições: \"%3\"").arg(campo).arg(largura).arg(valor));
  const qsizetype fim = linha_.size() + largura;
  if (aesquerda) linha_.resize(fim - valor.size(), enche);
  linha_ += valor;
  linha_.resize(fim, enche);
}

RegistroRemessa& RegistroRemessa::numero(int de, int ate, const QString& digitos, const QString& campo) {
  for (QChar c : digitos)
    if (c < u'0' || c > u'9') throw ValorRecusado(QStringLiteral("%1 não é um número: \"%2\"").arg(campo, digitos));
  poe(de, ate, digitos, campo, u'0', true);
  return *this;
}

RegistroRemessa& RegistroRemessa::numero(int de, int ate, qint64 valor, const QString& campo) {
  return numero(de, ate, QString::number(valor), campo);
}

RegistroRemessa& RegistroRemessa::texto(int de, int ate, const QString& valor, const QString& campo) {
  poe(de, ate, valor, campo);
  return *this;
}

RegistroRemessa& RegistroRemessa::adireita(int de, int ate, const QString& valor, const QString& campo) {
  poe(de, ate, valor, campo, u' ', true);
  return *this;
}

RegistroRemessa& RegistroRemessa::brancos(int de, int ate) { return texto(de, ate, QString(), QString()); }

const QString& RegistroRemessa::linha() const {
  if (linha_.size() != TamanhoRegistro)
    throw std::logic_error(QStringLiteral("registro de %1 posições").arg(linha_.size()).toStdString());
  return linha_;
}

QString centavos(db::Money valor) {
  if (valor < db::Money()) throw ValorRecusado(QStringLiteral("Valor negativo: %1").arg(valor.toString()));
  return QString::number(valor.rounded(2).raw() / 100);
}

QString ddmmaa(const QDate& dia) { return dia.toString(QStringLiteral("ddMMyy")); }

QString documentosacado(const QString& cgc) {
  try {
    return common::formatacamponumero(cgc, 14, common::Overflow::Refuse);
  } catch (const common::FieldOverflow& e) {
    throw ValorRecusado(QStringLiteral("CPF ou CNPJ do sacado não cabe em 14 posições: ") + e.digits());
  }
}

QByteArray trailerremessa(int numero) {
  RegistroRemessa r;
  r.texto(1, 1, QStringLiteral("9"), {}).brancos(2, 394).numero(395, 400, numero, {});
  return textoremessa(r.linha());
}

QByteArray textoremessa(const QString& registro) {
  QByteArray bytes = win::toWindows1252(registro);
  bool limpo = bytes.size() == registro.size();
  for (int i = 0; limpo && i < bytes.size(); ++i) {
    const uchar b = uchar(bytes[i]);
    limpo = b >= 0x20 && b != 0x7f && (b < 0x80 || b == uchar(registro[i].unicode()) || win::inWindows1252(registro[i]));
    // '?' stands for a character the code page lacks.
    if (limpo && b == '?') limpo = registro[i] == u'?';
  }
  if (!limpo) {
    for (QChar c : registro) {
      if (c.unicode() < 0x20 || c.unicode() == 0x7f || !win::inWindows1252(c))
        throw ValorRecusado(QStringLiteral("O caractere \"%1\" (U+%2) não pode ir ao arquivo do banco")
                                .arg(c.unicode() < 0x20 || c.unicode() == 0x7f ? QString() : QString(c))
                                .arg(c.unicode(), 4, 16, QLatin1Char('0')));
    }
  }
  bytes.append("\r\n", 2);
  return bytes;
}

// --- Numbering ---------------------------------------------------------------------

NumeroRemessa numeraremessa(const db::Connection& bnc1, const PedidoRemessa& pedido) {
  const QString& banco = pedido.banco;
  const QDate& hoje = pedido.hoje;
  const QString tabela = QStringLiteral("SEQUENCIA CNAB");
  db::Transaction tx(bnc1.database());
  NumeroRemessa n;
  if (pedido.numeracao == Numeracao::Corrida) {
    const qint64 a = db::next_number(bnc1, tabela, QStringLiteral("SEQUENCIAarq"), db::SqlCondition{QStringLiteral("BANCO = ?"), {banco}});
    cabe(a, "número");
    n = {int(a), int(a), int(a)};
  } else {
    const qint64 envio = db::next_number(bnc1, tabela, QStringLiteral("SEQUENCIAENVIO"));
    const db::SqlCondition dodia{QStringLiteral("BANCO = ? AND DATA = ?"), {banco, hoje}};
    const qint64 a = db::next_number(bnc1, tabela, QStringLiteral("SEQUENCIAarq"), dodia);
    const qint64 d = db::toInteger(bnc1.scalar(QStringLiteral("SELECT SEQUENCIADIA FROM [SEQUENCIA CNAB] WHERE BANCO = ? AND DATA = ? "
                                                              "ORDER BY SEQUENCIAarq DESC LIMIT 1"),
                                               {banco, hoje})) +
                     1;
    cabe(envio, "envio");
    cabe(a, "número");
    cabe(d, "contador do dia");
    n = {int(a), int(d), int(envio)};
  }
  bnc1.execute(QStringLiteral("INSERT INTO [SEQUENCIA CNAB] (BANCO, SEQUENCIAarq, DATA, SEQUENCIADIA, SEQUENCIAENVIO, RESERVADO) "
                              "VALUES (?, ?, ?, ?, ?, ?)"),
               {banco, n.arquivo, hoje, n.dia, n.envio, pedido.reservado ? QVariant(0.0) : QVariant()});
  tx.commit();
  return n;
}

QString nomeremessa(const QDate& hoje, int arquivo, int largura, const QString& extensao) {
  return QStringLiteral("CB") + hoje.toString(QStringLiteral("ddMM")) + QString::number(arquivo).rightJustified(largura, u'0') + extensao;
}

bool gravaremessa(const QString& caminho, const QByteArray& conteudo) {
  if (QFileInfo::exists(caminho)) return false;
  // Written whole beside the final name, then renamed to it: the rename
  // never replaces a file, so a taken name is told apart.
  QTemporaryFile f(QFileInfo(caminho).absolutePath() + QStringLiteral("/~remessa-XXXXXX"));
  if (!f.open() || f.write(conteudo) != conteudo.size() || !f.flush())
    throw platform::NumberedError(75, QStringLiteral("O arquivo %1 não pôde ser gravado").arg(caminho));
  f.close();
  if (!QFile::rename(f.fileName(), caminho)) {
    if (QFileInfo::exists(caminho)) return false;
    throw platform::NumberedError(75, QStringLiteral("O arquivo %1 não pôde ser gravado").arg(caminho));
  }
  f.setAutoRemove(false);
  return true;
}

QString escreveremessa(const db::Connection& bnc1, const PedidoRemessa& pedido, NumeroRemessa& numero, const QString& pasta,
                       int largura, const QString& extensao,
                       const std::function<QByteArray(const NumeroRemessa&)>& cabecalho, const QByteArray& corpo) {
  for (;;) {
    const QString nome = nomeremessa(pedido.hoje, numero.arquivo, largura, extensao);
    if (gravaremessa(QDir(pasta).filePath(nome), cabecalho(numero) + corpo)) return nome;
    numero = numeraremessa(bnc1, pedido);
  }
}

// --- What a detail record reads -------------------------------------------------------

std::optional<TituloRemessa> letituloremessa(const db::Connection& bnc, const QString& codigo, const db::SqlCondition& filtro) {
  const db::RecordSet rs = bnc.query(QStringLiteral("SELECT CODIGO, TITULO, [DATA EMISSAO], [DATA VENCIMENTO], [VALOR DESTA PARCELA], "
                                                    "[CODIGO CLIENTE], CARTEIRA FROM [CONTAS A RECEBER] WHERE CODIGO = ?") +
                                         filtro.sql,
                                     db::Params{codigo} + filtro.params);
  if (rs.count() == 0 || rs["CODIGO"].isNull()) return std::nullopt;
  TituloRemessa t;
  t.codigo = rs["CODIGO"].text();
  t.titulo = textoounulo(rs, "TITULO");
  if (!rs["DATA EMISSAO"].isNull()) t.emissao = rs["DATA EMISSAO"].toDateTime();
  if (!rs["DATA VENCIMENTO"].isNull()) t.vencimento = rs["DATA VENCIMENTO"].toDateTime();
  if (!rs["VALOR DESTA PARCELA"].isNull()) t.valor = rs["VALOR DESTA PARCELA"].toMoney();
  t.codigocliente = rs["CODIGO CLIENTE"].text();
  t.carteira = textoounulo(rs, "CARTEIRA");
  return t;
}

std::optional<SacadoRemessa> lesacado(const db::Connection& bnc, const QString& codigo) {
  const db::RecordSet rs = bnc.query(
      QStringLiteral("SELECT tipo, CGC, CLIENTE, [ENDEREÇO], CEP, BAIRRO, CIDADE, ESTADO FROM [CADASTRO DE CLIENTES] WHERE [CODIGO DO CLIENTE] = ?"), {codigo});
  if (rs.count() == 0) return std::nullopt;
  SacadoRemessa s;
  if (!rs["tipo"].isNull()) s.tipo = rs["tipo"].toInt();
  s.cgc = textoounulo(rs, "CGC");
  s.nome = textoounulo(rs, "CLIENTE");
  s.endereco = textoounulo(rs, "ENDEREÇO");
  s.cep = textoounulo(rs, "CEP");
  s.bairro = textoounulo(rs, "BAIRRO");
  s.cidade = textoounulo(rs, "CIDADE");
  s.estado = textoounulo(rs, "ESTADO");
  return s;
}

}  // namespace finance
