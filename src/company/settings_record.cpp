#include "company/settings_record.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "common/installation.h"
#include "common/keys.h"
#include "common/system_settings.h"
#include "company/numeros.h"
#include "platform/db/connection.h"
#include "platform/db/error.h"
#include "platform/db/record_set.h"
#include "platform/db/shared_record_sets.h"
#include "platform/ui/resume_next.h"
#include "security/audit.h"
#include "security/logged_user.h"
#include "security/passwords.h"
#include "security/rights.h"

namespace company {
namespace {

enum class T {
  Numero,   // a number; an empty text is 0
  Inteiro,  // a whole number, likewise
  Limite,   // the services limit of Lucro Real: 0 or no number becomes 15, a fraction is cut
  Chave,    // a switch
  Codigo,   // a code of two characters: a number gets two digits ("5" is saved "05")
  Texto,    // text as given
  Senha,    // a release password, kept as its hash; never read back
};

struct Ajuste {
  int passo;    // the step of the save that writes it
  int posicao;  // its place in the row where readers address it by place, -1 where none does
  const char* coluna;
  T tipo;
  const char* padrao;  // what a null column reads as and a new row holds (nullptr: 0 for a number, else null)
  bool vazionulo;      // an empty number is written as null
};

// Every setting the save writes, in the order of its steps.
constexpr Ajuste Ajustes[] = {
    {330, 0, "MORA DIARIA", T::Numero, nullptr, false},
    {340, 1, "MULTA", T::Numero, nullptr, false},
    {350, 2, "ALIQUOTA ISS", T::Numero, nullptr, false},
    {360, 3, "FAIXA ATE", T::Numero, nullptr, false},
    {370, 4, "FAIXA ENTRE", T::Numero, nullptr, false},
    {380, 5, "FAIXA ACIMA", T::Numero, nullptr, false},
    {390, 6, "LIMITE PECAS", T::Numero, nullptr, false},
    {400, 7, "FRACAO PECAS", T::Numero, nullptr, false},
    {410, 8, "LIMITE SERVICOS", T::Numero, nullptr, false},
    {420, 9, "FRACAO SERVICOS", T::Numero, nullptr, false},
    {430, -1, "tamanhonfe", T::Inteiro, nullptr, true},
    {440, 10, "AGREGAR MO", T::Chave, nullptr, false},
    {450, 11, "TROCAR RECARGA", T::Chave, nullptr, false},
    {460, 12, "DESFRAGMENTAR ITENS AUTOMATICAMENTE", T::Chave, nullptr, false},
    {470, 13, "CHECAR CGC", T::Chave, nullptr, false},
    {480, 14, "Somente quem fez", T::Chave, nullptr, false},
    {490, 15, "FORCAR DESCONTO", T::Chave, nullptr, false},
    {500, 16, "SEPARAR COMISSAO POR PARCELA", T::Chave, nullptr, false},
    {510, 17, "PERC PARA CALCULO COMISSAO", T::Numero, nullptr, false},
    {520, 18, "PERC PARA CALCULO COMISSAO SERV", T::Numero, nullptr, false},
    {530, 19, "IMPOSTO PROD", T::Numero, nullptr, false},
    {540, 20, "IMPOSTO SERV", T::Numero, nullptr, false},
    {550, 21, "SERVICOS 10000 COMO PRODUTOS", T::Chave, nullptr, false},
    {560, 22, "SERVICOS 60000 COMO PRODUTOS", T::Chave, nullptr, false},
    {570, 23, "RECARGAS COMO PRODUTOS", T::Chave, nullptr, false},
    {580, 24, "COMISSAO SOBRE MARGEM", T::Chave, nullptr, false},
    {590, 25, "Bloquear cadastro", T::Chave, nullptr, false},
    {600, 26, "ACRESCENTAR A NOTA", T::Chave, nullptr, false},
    {610, 27, "ACESSAR TABELA SERV", T::Codigo, "19", false},
    {620, 28, "ACESSAR TABELA EXTRA", T::Codigo, "69", false},
    {630, 29, "ACESSAR TABELA PRODUTOS", T::Codigo, "99", false},
    {660, 31, "LIMITE SERVICOS LUCRO REAL", T::Limite, "15", false},
    {670, 30, "Acrescentar Matéria Prima", T::Chave, nullptr, false},
    {680, 32, "A RECEBER NO CAIXA", T::Chave, nullptr, false},
    {690, 33, "A PAGAR NO CAIXA", T::Chave, nullptr, false},
    {700, 34, "BALCAO NO CAIXA", T::Chave, nullptr, false},
    {710, 35, "PEDIDOS P1 NO CAIXA", T::Chave, nullptr, false},
    {720, -1, "reter iss pf", T::Chave, nullptr, false},
    {730, 36, "retorno", T::Inteiro, "7", false},
    {740, 37, "linhas servico", T::Texto, "0", false},
    {750, 38, "linhas produtos", T::Texto, "0", false},
    {760, 39, "PIS", T::Numero, nullptr, false},
    {770, 40, "COFINS", T::Numero, nullptr, false},
    {780, 41, "CSLL", T::Numero, nullptr, false},
    {790, -1, "IRRF", T::Numero, nullptr, true},
    {800, 42, "Executar ao Iniciar", T::Chave, nullptr, false},
    {810, -1, "liberaorc", T::Chave, nullptr, false},
    {820, -1, "localizar", T::Chave, nullptr, false},
    {830, -1, "numero nota", T::Inteiro, nullptr, false},
    {840, -1, "liberacao", T::Senha, nullptr, false},
    {850, -1, "liberacao1", T::Senha, nullptr, false},
    {860, -1, "patrimonio", T::Inteiro, nullptr, false},
    {870, -1, "emailadmin", T::Texto, nullptr, false},
    {880, -1, "localuninfe", T::Texto, nullptr, false},
    {890, -1, "siteboleto", T::Texto, nullptr, false},
    {910, -1, "limiteretencao", T::Numero, nullptr, false},
    {920, -1, "LUCROREAL", T::Chave, nullptr, false},
    {990, -1, "auditar email", T::Chave, nullptr, false},
};

const QString NumeroNota = QStringLiteral("numero nota");
const QString Patrimonio = QStringLiteral("patrimonio");
const QString LimiteLucroReal = QStringLiteral("LIMITE SERVICOS LUCRO REAL");

bool numerico(T t) { return t == T::Numero || t == T::Inteiro || t == T::Limite; }

QString coluna(const Ajuste& a) { return QString::fromUtf8(a.coluna); }

// The value of a null column and of a new row.
QVariant padrao(const Ajuste& a) {
  switch (a.tipo) {
    case T::Numero:
    case T::Limite:
      return a.padrao ? QString::fromLatin1(a.padrao).toDouble() : 0.0;
    case T::Inteiro:
      return a.padrao ? QString::fromLatin1(a.padrao).toInt() : 0;
    case T::Chave:
      return false;
    case T::Codigo:
    case T::Texto:
    case T::Senha:
      break;
  }
  return a.padrao ? QVariant(QString::fromUtf8(a.padrao)) : QVariant();
}

QVariant lido(const Ajuste& a, const db::Value& v) {
  if (v.isNull()) {
    const QVariant p = padrao(a);
    return p.isNull() ? QVariant(QString()) : p;
  }
  if (numerico(a.tipo)) return v.toDouble();
  if (a.tipo == T::Chave) return v.toBool();
  return v.text();
}

// A number given as typed text (the station's format) or as a number.
std::optional<double> numero(const QVariant& v) {
  if (!v.isValid() || v.isNull()) return std::nullopt;
  if (v.typeId() == QMetaType::QString) return numerolocal(v.toString());
  bool ok = false;
  const double d = v.toDouble(&ok);
  return ok && std::isfinite(d) ? std::optional<double>(d) : std::nullopt;
}

// The settings of the row rs stands on, as the form shows them.
Configuracao lelinha(const db::RecordSet& rs) {
  Configuracao c;
  for (const Ajuste& a : Ajustes) {
    if (a.tipo == T::Senha) continue;  // never shown again
    // A column the row lacks is left out.
    ui::resumeNext([&] { c.define(coluna(a), lido(a, a.posicao >= 0 ? rs[a.posicao] : rs[coluna(a)])); });
  }
  const QString site = QStringLiteral("siteboleto");
  if (c.tem(site) && c.texto(site).trimmed().isEmpty()) c.define(site, common::instalacao().siteboletopadrao);
  return c;
}

}  // namespace

QString Configuracao::texto(const QString& coluna) const {
  const QVariant v = valor(coluna);
  if (!v.isValid() || v.isNull()) return QString();
  if (v.typeId() == QMetaType::QString) return v.toString();
  return textolocal(v.toDouble());
}

QStringList colunaspadrao() {
  QStringList c;
  for (const Ajuste& a : Ajustes)
    if (!padrao(a).isNull()) c << coluna(a);
  return c;
}

QVariantList linhapadrao() {
  QVariantList v;
  for (const Ajuste& a : Ajustes)
    if (const QVariant p = padrao(a); !p.isNull()) v << p;
  return v;
}

std::optional<Configuracao> leconfiguracao() {
  db::RecordSet& rs = db::sharedRecordSet(QStringLiteral("rsmultas"));
  try {
    rs.close();
    rs.open(common::bancsenha(), QStringLiteral("SELECT * FROM MULTAS"));
  } catch (const std::exception&) {
    return std::nullopt;
  }
  if (rs.count() < 1) return std::nullopt;
  rs.moveFirst();
  Configuracao c = lelinha(rs);
  c.lido = db::loadedRow(rs);
  const QString auditar = QStringLiteral("auditar email");
  if (c.tem(auditar)) common::configuracoes().auditaremail = c.ligado(auditar) ? -1 : 0;
  return c;
}

ResultadoConfiguracao aplicaconfiguracao(Configuracao& c, const security::Direitos& direitos, const QString& formulario) {
  using R = RecusaConfiguracao;
  // 20-150: the digit limits, before anything else. The text is read once,
  // as every number of the row is: the value checked is the value written
  // (a text that is no number is refused where its column is written).
  const auto digitos = [&](const QString& col, int maximo) {
    if (!c.tem(col)) return true;
    const std::optional<double> n = numero(c.valor(col));
    if (!n) return true;
    if (*n > maximo) return false;
    c.define(col, std::max(*n, 0.0));
    return true;
  };
  if (!digitos(NumeroNota, 10)) return {R::DigitosNota, 0, 0, NumeroNota};
  if (!digitos(Patrimonio, 18)) return {R::DigitosPatrimonio, 0, 0, Patrimonio};

  // 180-260: the save right makes the row, the alter right changes it.
  db::RecordSet& rs = db::sharedRecordSet(QStringLiteral("rsmultas"));
  try {
    if (!rs.isOpen()) rs.open(common::bancsenha(), QStringLiteral("SELECT * FROM MULTAS"));
  } catch (const platform::NumberedError& e) {
    return {R::Falha, 180, e.number(), {}, {}, platform::errorText(e)};
  }
  const bool novo = rs.count() < 1;
  if (novo && !direitos.podegravar) return {R::SemDireitoGravar, 0, 0, {}};
  if (!novo && !direitos.podealterar) return {R::SemDireitoAlterar, 0, 0, {}};

  // 300-320 and 900: numbers are never written empty; 640-660: the services
  // limit is a whole number, 15 when none is given.
  for (const Ajuste& a : Ajustes) {
    const QString col = coluna(a);
    if (!c.tem(col) || !numerico(a.tipo) || a.vazionulo) continue;
    if (c.texto(col).isEmpty()) c.define(col, QStringLiteral("0"));
  }
  if (c.tem(LimiteLucroReal)) {
    const double v = numero(c.valor(LimiteLucroReal)).value_or(0);
    c.define(LimiteLucroReal, v == 0 ? QStringLiteral("15") : textolocal(std::floor(v)));
  }

  // 330-990: every value, converted before anything is written.
  struct Escrita {
    const Ajuste* ajuste;
    QVariant valor;
  };
  std::vector<Escrita> escritas;
  for (const Ajuste& a : Ajustes) {
    const QString col = coluna(a);
    if (!c.tem(col)) continue;
    const QVariant v = c.valor(col);
    switch (a.tipo) {
      case T::Numero:
      case T::Inteiro:
      case T::Limite: {
        if (a.vazionulo && c.texto(col).trimmed().isEmpty()) {
          escritas.push_back({&a, QVariant()});
          break;
        }
        const std::optional<double> n = numero(v);
        const bool inteiro = a.tipo == T::Inteiro;
        if (!n || (inteiro && (std::floor(*n) != *n || std::fabs(*n) > std::numeric_limits<qint32>::max())))
          return {R::ValorInvalido, a.passo, db::err::TypeMismatch, col, {},
                  QStringLiteral("Tipos incompatíveis: \"%1\" não é um número").arg(c.texto(col))};
        escritas.push_back({&a, inteiro ? QVariant(qint32(*n)) : QVariant(*n)});
        break;
      }
      case T::Chave:
        escritas.push_back({&a, v.toBool()});
        break;
      case T::Codigo: {
        QString s = c.texto(col);
        if (const std::optional<double> n = numerolocal(s)) s = QString::number(qint64(std::llround(*n))).rightJustified(2, u'0');
        escritas.push_back({&a, s});
        break;
      }
      case T::Texto:
        escritas.push_back({&a, c.texto(col)});
        break;
      case T::Senha:
        if (!c.texto(col).isEmpty()) escritas.push_back({&a, security::hashsenha(c.texto(col))});
        break;
    }
  }

  // 1010-1020: one update of the row, or one insert of the first one, and
  // its audit row.
  int passo = 1010;
  try {
    db::Transaction tx(common::bancsenha().database());
    if (c.lido || novo) {
      // The row read takes the settings its user changed since; the first
      // row is written only while no station wrote one meanwhile.
      db::ColumnValues tela;
      for (const Escrita& e : escritas) tela.push_back({coluna(*e.ajuste), e.valor});
      const db::RowClaim claim = db::openForSave(rs, common::bancsenha(), QStringLiteral("SELECT * FROM MULTAS"), {},
                                                 c.lido.value_or(db::LoadedRow{}), tela);
      if (!claim.free()) return {R::Conflito, passo, 0, {}, claim};
      if (!claim.writes.empty()) {
        db::setWrites(rs, claim);
        rs.update();
      }
      c.lido = claim.saved(db::loadedRow(rs));
    } else {
      rs.moveFirst();
      for (const Escrita& e : escritas) {
        passo = e.ajuste->passo;
        if (e.ajuste->posicao >= 0)
          rs.set(e.ajuste->posicao, e.valor);
        else
          rs.set(coluna(*e.ajuste), e.valor);
      }
      passo = 1010;
      rs.update();
    }
    security::gravaevento(security::usuario().usuariologado, QStringLiteral("Alterou Configurações do Sistema!!, "), formulario,
                          QStringLiteral("false"));
    tx.commit();
  } catch (const platform::NumberedError& e) {
    if (rs.editing()) rs.cancelUpdate();
    return {R::Falha, passo, e.number(), {}, {}, platform::errorText(e)};
  }

  // 1030-1250: the in-memory copy, as every station loads it.
  // A row that cannot be read again is copied as it stands.
  ui::resumeNext([&] {
    rs.requery();
    rs.moveFirst();
  });
  common::copiaconfiguracao(rs);
  // The row as stored: settings this save left alone may have changed
  // meanwhile.
  const Configuracao agora = rs.bof() || rs.eof() ? c : lelinha(rs);
  common::SystemSettings& s = common::configuracoes();
  s.limiteretencao = numero(agora.valor(QStringLiteral("limiteretencao"))).value_or(0);
  s.percentualmora = s.valor(0);
  s.percentualmulta = s.valor(1);
  s.valorlucroreal = numero(agora.valor(LimiteLucroReal)).value_or(0);
  s.pastauninfe = agora.texto(QStringLiteral("localuninfe"));
  s.auditaremail = agora.ligado(QStringLiteral("auditar email")) ? -1 : 0;
  return {};
}

}  // namespace company
