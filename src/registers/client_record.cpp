#include "registers/client_record.h"

#include <cmath>

#include "common/folders.h"
#include "core/startup_state.h"
#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/next_number.h"
#include "platform/db/record_set.h"
#include "security/rights.h"

namespace registers {
namespace {

const QString kTabela = QStringLiteral("CADASTRO DE CLIENTES");
const QString kCodigo = QStringLiteral("CODIGO DO CLIENTE");

bool branco(QChar c) { return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r'; }

// A whole number with at least `digitos` digits, its sign in front.
QString inteiro(double valor, int digitos) {
  const qint64 n = qint64(std::llround(valor));
  const QString d = QString::number(n < 0 ? -n : n).rightJustified(digitos, u'0');
  return n < 0 ? u'-' + d : d;
}

}  // namespace

double numerodotexto(const QString& texto) {
  QString lido;
  bool ponto = false;
  for (QChar c : texto) {
    if (branco(c)) continue;
    if ((c == u'-' || c == u'+') && lido.isEmpty()) {
      lido += c;
    } else if (c.isDigit() && c.unicode() < 128) {
      lido += c;
    } else if (c == u'.' && !ponto) {
      ponto = true;
      lido += c;
    } else {
      break;
    }
  }
  bool ok = false;
  const double v = lido.toDouble(&ok);
  return ok ? v : 0;
}

QString zeros(const QString& texto, int digitos) {
  QString t = texto.trimmed();
  if (t.isEmpty()) return texto;
  if (t.count(u',') + t.count(u'.') <= 1) t.replace(u',', u'.');
  bool ok = false;
  const double v = t.toDouble(&ok);
  if (!ok || !std::isfinite(v)) return texto;
  return inteiro(v, digitos);
}

QString codigopreenchido(const QString& codigo) {
  if (codigo.trimmed().size() >= 5) return codigo;
  return inteiro(numerodotexto(codigo), 5);
}

void abrecliente(db::RecordSet& rs, const db::Connection& bnc, const QString& codigo) {
  rs.close();
  rs.open(bnc, QStringLiteral("SELECT * FROM [CADASTRO DE CLIENTES] WHERE [CODIGO DO CLIENTE] = ?"), {codigo});
}

ResultadoGravacao gravacliente(const db::Connection& bnc, db::RecordSet& rs, const GravacaoCliente& g,
                               const security::Direitos& direitos, const std::function<void(const QString& codigo)>& auditoria,
                               int& passo) {
  ResultadoGravacao r;
  r.codigo = g.codigo;
  db::Transaction tx(bnc.database());
  passo = 1030;
  if (r.codigo.isEmpty()) {
    r.novo = true;
  } else {
    abrecliente(rs, bnc, r.codigo);
    r.novo = rs.count() == 0;
  }
  passo = r.novo ? 1060 : 1150;
  if (r.novo && !direitos.podegravar) {
    r.recusa = RecusaGravacao::SemDireitoGravar;
    return r;
  }
  if (!r.novo && !direitos.podealterar) {
    r.recusa = RecusaGravacao::SemDireitoAlterar;
    return r;
  }
  if (r.codigo.isEmpty()) {
    // Codes beginning with A or B belong to another numbering.
    passo = 20;
    const qint64 n =
        db::next_number(bnc, kTabela, kCodigo,
                        db::SqlCondition{QStringLiteral(" AND [CODIGO DO CLIENTE] NOT LIKE ? AND [CODIGO DO CLIENTE] NOT LIKE ?"),
                                         {QStringLiteral("A%"), QStringLiteral("B%")}});
    if (n > MaiorCodigo) {
      r.recusa = RecusaGravacao::CodigosEsgotados;
      return r;
    }
    r.codigo = inteiro(double(n), 5);
    passo = 1030;
    abrecliente(rs, bnc, r.codigo);
  }
  passo = 1210;
  if (auditoria) auditoria(r.codigo);
  if (r.novo) {
    passo = 1060;
    rs.addNew();
    passo = 1120;
    rs.set(kCodigo, r.codigo);
    passo = 1130;
    rs.set(QStringLiteral("posto"), false);
  } else {
    rs.moveFirst();
  }
  for (const GravacaoCliente::Coluna& c : g.colunas) {
    passo = c.passo;
    rs.set(c.nome, c.valor);
  }
  passo = 1970;
  rs.update();
  tx.commit();
  abrecliente(rs, bnc, r.codigo);
  return r;
}

QString pastacliente(const QString& codigo) {
  const core::StartupState& st = core::startup();
  return st.pastadados + st.pastadocumentos + QStringLiteral("clientes/") + codigo;
}

bool dentrodapastacliente(const QString& caminho, const QString& codigo) {
  if (codigo.trimmed().isEmpty() || codigo.contains(u'/') || codigo.contains(u'\\') || codigo.contains(QLatin1String("..")))
    return false;
  return common::dentrodapasta(caminho, pastacliente(codigo));
}

}  // namespace registers
