/*
 * Checks and saves a client's record and answers the lookups its screen needs. A filled form
 * becomes a list of column values through one table, kColunas, which names each column, its box
 * and the rule that converts it; a single cell edited in the grid goes through the same table and
 * the same save. gravacliente does the writing: it settles the code, checks the rights, seals the
 * portal password, guards against changes by other stations and commits. Throughout a save `passo`
 * holds the number of the step in hand, so that a caller catching an error can tell where it
 * happened.
 */
#include "registers/client_record.h"

#include <cmath>
#include <iterator>

#include "common/dates.h"
#include "common/folders.h"
#include "common/keys.h"
#include "core/startup_state.h"
#include "platform/db/connection.h"
#include "platform/db/data_control.h"
#include "platform/db/database.h"
#include "platform/db/next_number.h"
#include "platform/db/record_set.h"
#include "platform/db/row_version.h"
#include "platform/db/sql_translator.h"
#include "platform/db/values.h"
#include "platform/ui/clock.h"
#include "registers/portal_account.h"
#include "registers/register_values.h"
#include "security/rights.h"

namespace registers {
namespace {

const QString kTabela = QStringLiteral("CADASTRO DE CLIENTES");
const QString kCodigo = QStringLiteral("CODIGO DO CLIENTE");
// The password column is picked out by this name in the save, since its value is never written as
// it was typed without passing senhaportalguardada.
const QString kSenha = QStringLiteral("SENHAVELMORA");
// Bound with an empty code, never a null one, which would match no client.
const QString kRepetidos = QStringLiteral(
    "SELECT * FROM [CADASTRO DE CLIENTES] WHERE CGC = ? AND [CODIGO DO CLIENTE] <> ? ORDER BY [CODIGO DO CLIENTE]");

bool branco(QChar c) { return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r'; }

// A whole number with at least `digitos` digits, its sign in front.
QString inteiro(double valor, int digitos) {
  // Halves round away from zero, so 2.5 gives 3. The sign is not counted in the width: -7 in five
  // digits is "-00007".
  const qint64 n = qint64(std::llround(valor));
  const QString d = QString::number(n < 0 ? -n : n).rightJustified(digitos, u'0');
  return n < 0 ? u'-' + d : d;
}

// The next code of a client the hand-held import registers, under the
// numbering lock of the save's transaction. The highest code of all, in
// text order, says which numbering goes on: under a digit, the highest
// code of digits alone by value, plus one, in at least five digits (99999
// gives 100000, and the codes past it still count); under a letter, that
// letter and the highest number its codes carry, plus one, in at least
// four digits (B0099 gives B0100).
QString codigodaimportacao(const db::Connection& bnc) {
  // Taken before the highest code is read, so two imports cannot both read the same one and count
  // on from it.
  db::lock_numbering(bnc, kTabela, kCodigo);
  const QString maior = db::toText(bnc.scalar(QStringLiteral("SELECT MAX([CODIGO DO CLIENTE]) FROM [CADASTRO DE CLIENTES]")));
  if (maior.isEmpty()) return QStringLiteral("00001");
  const char16_t primeiro = maior.at(0).toUpper().unicode();
  // The upper bound is the character after '9', so a code starting with a colon is also numbered
  // by value.
  if (primeiro >= u'0' && primeiro <= u':')
    return inteiro(double(db::next_number(bnc, kTabela, kCodigo, {}, db::Codes::AnyWidth)), 5);
  // The letter's highest number: a longer code carries a larger one once
  // its four digits are passed (B10000 after B9999).
  const QString letra = maior.left(1);
  // Ordered by length before text, because in text order alone B9999 would come after B10000.
  const QString ultimo = db::toText(bnc.scalar(
      QStringLiteral("SELECT [CODIGO DO CLIENTE] FROM [CADASTRO DE CLIENTES] WHERE [CODIGO DO CLIENTE] LIKE ? || '%' "
                     "ORDER BY LEN([CODIGO DO CLIENTE]) DESC, [CODIGO DO CLIENTE] DESC LIMIT 1"),
      {db::escapeLike(letra)}));
  // B9999 gives 9999 + 1, hence B10000: four digits is a minimum. The letter keeps the case it is
  // stored in.
  return letra + inteiro(numerodotexto(ultimo.mid(1)) + 1, 4);
}

// How the save turns a box into its column.
enum class Regra {
  Texto,            // as typed; an empty box an empty text, never null
  Numero,           // numerodotexto
  Data,             // the box's date, else null
  DataOuHoje,       // the box's date, else today
  Vendedor,         // the first five characters of the entry
  Marca,            // a check box
  Cnpj,             // as typed for Brazil, else an empty text (30 steps earlier)
  Pais,             // paisgravado
  Web,              // false on every save
  DescontoAnotado,  // the discount above 0
};

// `texto` or `marca` points at the box the value comes from. Both stay null for the two rules that
// have no box of their own, Web and DescontoAnotado, so code using them must look at the rule or
// the pointer first.
struct Coluna {
  int passo;
  const char* nome;
  Regra regra;
  QString FichaCliente::*texto = nullptr;
  bool FichaCliente::*marca = nullptr;
};

using F = FichaCliente;

// The columns of the save, in its order.
const Coluna kColunas[] = {
    {1220, "SENHAVELMORA", Regra::Texto, &F::senha},
    {1230, "USUARIOVELMORA", Regra::Texto, &F::usuario},
    {1240, "EMPRESAVELMORA", Regra::Texto, &F::empresa},
    {1250, "CLIENTE", Regra::Texto, &F::cliente},
    {1260, "ATIVO", Regra::Texto, &F::ativo},
    {1270, "CODIGO ANTIGO", Regra::Texto, &F::regiao},
    {1280, "RESPONSAVEL", Regra::Texto, &F::responsavel},
    {1290, "ENDEREÇO", Regra::Texto, &F::endereco},
    {1300, "BAIRRO", Regra::Texto, &F::bairro},
    {1320, "ESTADO", Regra::Texto, &F::estado},
    {1330, "cidade", Regra::Texto, &F::cidade},
    {1340, "CEP", Regra::Texto, &F::cep},
    {1350, "DDD 1", Regra::Texto, &F::ddd},
    {1360, "TELEFONE 1", Regra::Texto, &F::telefone},
    {1370, "RAMAL", Regra::Texto, &F::ramal},
    {1380, "web", Regra::Web},
    {1390, "FONTE", Regra::Texto, &F::fonte},
    {1400, "VELMORArestrito", Regra::Marca, nullptr, &F::restrito},
    {1410, "ANIVERSARIO RESPONSAVEL", Regra::Texto, &F::aniversario},
    {1470, "CGC", Regra::Cnpj, &F::cnpj},
    {1480, "INCESTAT", Regra::Cnpj, &F::inscricaoestadual},
    {1500, "DATA ATUALIZACÃO", Regra::DataOuHoje, &F::dataatualizacao},
    {1510, "MES ORCAMENTO", Regra::Texto, &F::mesorcamento},
    {1520, "codigo municipio", Regra::Texto, &F::codigomunicipio},
    {1530, "numero", Regra::Texto, &F::numero},
    {1540, "vendedor", Regra::Vendedor, &F::vendedor},
    {1550, "PRAZO DE PAGAMENTO", Regra::Numero, &F::prazo1},
    {1560, "PRAZO DE PAGAMENTO 1", Regra::Numero, &F::prazo2},
    {1570, "PRAZO DE PAGAMENTO 2", Regra::Numero, &F::prazo3},
    {1580, "desconto", Regra::Numero, &F::desconto},
    {1590, "RAMO ATIVIDADE", Regra::Texto, &F::ramo},
    {1600, "obs", Regra::Texto, &F::obs},
    {1610, "ULTIMO ORÇAMENTO", Regra::Texto, &F::ultimoorcamento},
    {1620, "ENDEREÇO E MAIL", Regra::Texto, &F::email},
    {1630, "ENDERECO DE COBRANÇA", Regra::Texto, &F::enderecocobranca},
    {1640, "BAIRRO DE COBRANCA", Regra::Texto, &F::bairrocobranca},
    {1650, "CIDADE DE COBRANCA", Regra::Texto, &F::cidadecobranca},
    {1660, "ESTADO DE COBRANCA", Regra::Texto, &F::estadocobranca},
    {1670, "CEP DE COBRANÇA", Regra::Texto, &F::cepcobranca},
    {1680, "PAGINA DO GUIA DE COBRANÇA", Regra::Texto, &F::guiacobranca},
    {1690, "ENDERECO DE ENTREGA", Regra::Texto, &F::enderecoentrega},
    {1700, "BAIRRO DE ENTREGA", Regra::Texto, &F::bairroentrega},
    {1710, "CIDADE DE ENTREGA", Regra::Texto, &F::cidadeentrega},
    {1720, "ESTADO DE ENTREGA", Regra::Texto, &F::estadoentrega},
    {1730, "CEP DE ENTREGA", Regra::Texto, &F::cepentrega},
    {1740, "PAGINA DO GUIA DE ENTREGA", Regra::Texto, &F::guiaentrega},
    {1750, "PAGINA DO GUIA DO ENDERECO", Regra::Texto, &F::guiaendereco},
    {1760, "CONTRATO", Regra::Texto, &F::contrato},
    {1770, "complemento", Regra::Texto, &F::complemento},
    {1780, "cnpj fat", Regra::Texto, &F::cnpjfaturamento},
    {1790, "Insc Municipal", Regra::Texto, &F::inscricaomunicipal},
    {1800, "suframa", Regra::Texto, &F::suframa},
    {1810, "pais", Regra::Pais, &F::pais},
    {1820, "descricao nat juridica", Regra::Texto, &F::naturezajuridica},
    {1830, "Descricao Cnae", Regra::Texto, &F::cnae},
    {1840, "nome Fantasia", Regra::Texto, &F::nomefantasia},
    {1850, "Data Abertura", Regra::Data, &F::dataabertura},
    {1860, "TIPO EMPRESA", Regra::Texto, &F::tipoempresa},
    {1870, "Data pesquisa", Regra::Data, &F::datapesquisa},
    {1880, "situacao cadastral", Regra::Texto, &F::situacaocadastral},
    {1890, "Reteriss", Regra::Marca, nullptr, &F::reteriss},
    {1900, "DESCONTO ANOTADO", Regra::DescontoAnotado},
    {1910, "PERDIDO", Regra::Marca, nullptr, &F::perdido},
    {1920, "tipo", Regra::Marca, nullptr, &F::pessoafisica},
};

// Names are compared without regard to case and read as UTF-8 because of their accents. The
// pointer leads into kColunas, so two lookups of one column give the same address.
const Coluna* colunadocadastro(const QString& nome) {
  for (const Coluna& c : kColunas)
    if (nome.compare(QString::fromUtf8(c.nome), Qt::CaseInsensitive) == 0) return &c;
  return nullptr;
}

// The name must be one of kColunas: the result of the search is used without a test for null.
const Coluna& colunanomeada(const char* nome) { return *colunadocadastro(QString::fromUtf8(nome)); }

// The required fields, in the order of the check.
const std::pair<QString FichaCliente::*, const char*> kObrigatorios[] = {
    {&F::cliente, " O campo CLIENTE não pode ficar em branco!"},
    {&F::regiao, " O campo REGIÃO não pode ficar em branco!"},
    {&F::responsavel, " O campo RESPONSAVEL não pode ficar em branco!"},
    {&F::endereco, " O campo ENDEREÇO não pode ficar em branco!"},
    {&F::bairro, " O campo BAIRRO não pode ficar em branco!"},
    {&F::estado, " O campo ESTADO não pode ficar em branco!"},
    {&F::cidade, " O campo CIDADE não pode ficar em branco!"},
    {&F::cep, " O campo CEP não pode ficar em branco!"},
    {&F::ddd, " O campo ddd não pode ficar em branco!"},
    {&F::telefone, " O campo TELEFONE não pode ficar em branco!"},
    {&F::cnpj, " O campo CNPJ não pode ficar em branco!"},
    {&F::inscricaoestadual, " O campo INCRIÇÃO ESTATADUAL não pode ficar em branco!"},
    {&F::vendedor, " O campo VENDEDOR não pode ficar em branco!"},
    {&F::ramo, " O campo RAMO ATIVIDADE não pode ficar em branco!"},
    {&F::email, " O campo ENDEREÇO EMAIL não pode ficar em branco!"},
};

// A null QString would reach the database as a null, so an untouched box is turned into an empty
// text.
QVariant textodacaixa(const QString& s) { return s.isNull() ? QVariant(QStringLiteral("")) : QVariant(s); }

// A date box: its date when it holds one, else the fallback.
QVariant datadacaixa(const QString& s, const QVariant& senao) {
  const auto d = common::readDayMonthYear(s);
  return d ? QVariant(d->date()) : senao;
}

// A flag typed into the grid: as the grid shows flags, or true, false or a number.
bool marcadotexto(const QString& s) {
  // The words of the grid are tried first, in any case of letters; what is none of them is left to
  // db::toFlag.
  const QString t = s.trimmed();
  for (const char* sim : {"Verdadeiro", "Sim"})
    if (t.compare(QString::fromUtf8(sim), Qt::CaseInsensitive) == 0) return true;
  for (const char* nao : {"Falso", "Não"})
    if (t.compare(QString::fromUtf8(nao), Qt::CaseInsensitive) == 0) return false;
  return db::toFlag(QVariant(t));
}

// A box's text as its column gets it, by the column's rule.
QVariant valordacaixa(Regra regra, const QString& s) {
  switch (regra) {
    case Regra::Numero:
      return numerodotexto(s);
    case Regra::Data:
      // The fallback is a null that still has the type of a date, so an empty or unreadable box
      // clears the column.
      return datadacaixa(s, QVariant(QMetaType::fromType<QDate>()));
    case Regra::DataOuHoje:
      return datadacaixa(s, ui::clock().today());
    case Regra::Vendedor:
      return textodacaixa(s.left(5));
    case Regra::Marca:
      return marcadotexto(s);
    case Regra::Pais:
      return textodacaixa(paisgravado(s));
    case Regra::Web:
      return false;
    case Regra::Texto:
    // These two depend on another box, the country or the discount, so their callers decide the
    // value; here they are treated as plain text.
    case Regra::Cnpj:
    case Regra::DescontoAnotado:
      break;
  }
  return textodacaixa(s);
}

// A `passo` of 0 means the column's own step number.
GravacaoCliente::Coluna colunagravada(const Coluna& c, const QVariant& valor, int passo = 0) {
  return {passo ? passo : c.passo, QString::fromUtf8(c.nome), valor};
}

}  // namespace

// Reads the number a text begins with and gives 0 when there is none. Blanks are skipped even
// between digits, so "1 234" is 1234. A comma ends the number: "12,50" is 12, while "12.50" is
// 12.5.
double numerodotexto(const QString& texto) {
  QString lido;
  bool ponto = false;
  for (QChar c : texto) {
    if (branco(c)) continue;
    // A sign counts only before the first digit or point; later it ends the number, so "10-2" is
    // 10.
    if ((c == u'-' || c == u'+') && lido.isEmpty()) {
      lido += c;
    } else if (c.isDigit() && c.unicode() < 128) {
      // isDigit also accepts the digits of other scripts, which the second test keeps out.
      lido += c;
    } else if (c == u'.' && !ponto) {
      // A second point ends the number: "1.2.3" is read as 1.2.
      ponto = true;
      lido += c;
    } else {
      break;
    }
  }
  bool ok = false;
  // A lone sign or point, or no text at all, does not convert and comes out as 0.
  const double v = lido.toDouble(&ok);
  return ok ? v : 0;
}

QString zeros(const QString& texto, int digitos) {
  QString t = texto.trimmed();
  if (t.isEmpty()) return texto;
  // A single comma or point is taken as the decimal mark: "1,5" is 1.5, which rounds to 2. With
  // two separators, as in "1.234,5", nothing is replaced, the conversion fails and the text goes
  // back unchanged.
  if (t.count(u',') + t.count(u'.') <= 1) t.replace(u',', u'.');
  bool ok = false;
  const double v = t.toDouble(&ok);
  // Texts such as "inf" and "nan" do convert, so they are stopped here before the rounding, which
  // has no whole number for them.
  if (!ok || !std::isfinite(v)) return texto;
  return inteiro(v, digitos);
}

QString codigopreenchido(const QString& codigo) {
  // Five characters or more are left alone, letters included. "123" becomes "00123" and an empty
  // code becomes "00000".
  if (codigo.trimmed().size() >= 5) return codigo;
  return inteiro(numerodotexto(codigo), 5);
}

QString colunadocliente(QString FichaCliente::*campo) {
  // The code is not in kColunas, because the save sets it apart from the other columns, so it is
  // answered first.
  if (campo == &FichaCliente::codigo) return kCodigo;
  for (const Coluna& c : kColunas)
    if (c.texto && c.texto == campo) return QString::fromUtf8(c.nome);
  return {};
}

QString colunadocliente(bool FichaCliente::*campo) {
  for (const Coluna& c : kColunas)
    if (c.marca && c.marca == campo) return QString::fromUtf8(c.nome);
  return {};
}

QString paisgravado(const QString& pais) { return pais.trimmed().isEmpty() ? PaisBrasil : pais; }

// Compares the text exactly, so a blank country must go through paisgravado first to count as
// Brazil.
bool temcnpj(const QString& pais) { return pais == PaisBrasil; }

GravacaoCliente colunasdaficha(const FichaCliente& f) {
  GravacaoCliente g;
  g.codigo = f.codigo;
  // Worked out once from the whole form, because the two Cnpj columns depend on the country box
  // and not just on their own.
  const bool brasil = temcnpj(paisgravado(f.pais));
  for (const Coluna& c : kColunas) {
    switch (c.regra) {
      case Regra::Marca:
        g.colunas.push_back(colunagravada(c, f.*c.marca));
        break;
      case Regra::DescontoAnotado:
        // No box holds this flag: it follows the discount box, so "0" or an empty discount clears
        // it.
        g.colunas.push_back(colunagravada(c, numerodotexto(f.desconto) > 0));
        break;
      case Regra::Cnpj:
        // Outside Brazil CGC and INCESTAT are emptied whatever was typed, under steps 1440 and
        // 1450 in place of 1470 and 1480.
        g.colunas.push_back(brasil ? colunagravada(c, textodacaixa(f.*c.texto))
                                   : colunagravada(c, QStringLiteral(""), c.passo - 30));
        break;
      default:
        // Web has no box, so it is given an empty text that its rule ignores.
        g.colunas.push_back(colunagravada(c, valordacaixa(c.regra, c.texto ? f.*c.texto : QString())));
        break;
    }
  }
  return g;
}

std::optional<CampoVazio> obrigatoriovazio(const FichaCliente& f) {
  for (size_t k = 0; k < std::size(kObrigatorios); ++k) {
    const auto& [campo, mensagem] = kObrigatorios[k];
    // The first empty field ends the check. Its step grows by 50 per place in the list: CLIENTE is
    // 270, the region 320. Blanks count as content here.
    if ((f.*campo).isEmpty()) return CampoVazio{270 + 50 * int(k), campo, QString::fromUtf8(mensagem)};
  }
  return std::nullopt;
}

std::optional<ClienteRepetido> cnpjrepetido(const db::Connection& bnc, const QString& cnpj, const QString& codigo,
                                            const QString& nome) {
  // Exempt clients share the word ISENTO and those with no CNPJ share a blank, so neither is
  // looked up as a repetition.
  if (cnpj.toUpper().contains(QLatin1String("ISENTO")) || cnpj.trimmed().isEmpty()) return std::nullopt;
  const db::RecordSet outros = bnc.query(kRepetidos, {cnpj, textodacaixa(codigo)});
  // Just the first client found, the lowest code, is compared. One with the same name is not
  // reported. The indexes 0 and 1 rest on the order of the columns in the table.
  if (outros.count() == 0 || outros[1].text() == nome) return std::nullopt;
  return ClienteRepetido{outros[0].text(), outros[1].text()};
}

void listacnpjrepetido(db::DataControl& lista, const QString& cnpj, const QString& codigo) {
  lista.setConnectionKey(common::chave::BNC);
  lista.setRecordSource(kRepetidos, {cnpj, textodacaixa(codigo)});
  lista.refresh();
}

namespace {
// Used both to open a client and by the save through db::saveRow, so both work on the same set of
// columns.
const QString kOCliente = QStringLiteral("SELECT * FROM [CADASTRO DE CLIENTES] WHERE [CODIGO DO CLIENTE] = ?");
}  // namespace

void abrecliente(db::RecordSet& rs, const db::Connection& bnc, const QString& codigo) {
  rs.close();
  rs.open(bnc, kOCliente, {codigo});
}

void abreclientesporcnpj(db::RecordSet& rs, const db::Connection& bnc, const QString& cnpj) {
  rs.close();
  rs.open(bnc, QStringLiteral("SELECT * FROM [CADASTRO DE CLIENTES] WHERE CGC = ? ORDER BY [CODIGO DO CLIENTE]"), {cnpj});
}

// Answers before a save is begun, from the rights and whether the code is already stored.
// gravacliente decides again inside its transaction, where the row can no longer be a different
// one from the row it writes.
RecusaGravacao recusapelosdireitos(const db::Connection& bnc, const QString& codigo, const security::Direitos& direitos) {
  bool novo = codigo.isEmpty();
  if (!novo) novo = !clienteexiste(bnc, codigo);
  if (novo && !direitos.podegravar) return RecusaGravacao::SemDireitoGravar;
  if (!novo && !direitos.podealterar) return RecusaGravacao::SemDireitoAlterar;
  return RecusaGravacao::Nenhuma;
}

ResultadoGravacao gravacliente(const db::Connection& bnc, db::RecordSet& rs, const GravacaoCliente& g,
                               const security::Direitos& direitos, const std::function<void(const QString& codigo)>& auditoria,
                               int& passo) {
  ResultadoGravacao r;
  r.codigo = g.codigo;
  // Opened before any number or key is taken, since those are held until the transaction ends.
  // Every refusal below returns without reaching the commit.
  db::Transaction tx(bnc.database());
  // The write into the row rs stands on (none: a new client), as `claim`
  // lets it.
  const auto escreve = [&](db::RecordSet& rs, const db::RowClaim& claim) {
    // A code typed by the user that is not stored yet is also a new client, and it then needs the
    // right to add and not the right to change.
    r.novo = r.codigo.isEmpty() || rs.count() == 0;
    passo = r.novo ? 1060 : 1150;
    if (r.novo && !direitos.podegravar) {
      r.recusa = RecusaGravacao::SemDireitoGravar;
      return false;
    }
    if (!r.novo && !direitos.podealterar) {
      r.recusa = RecusaGravacao::SemDireitoAlterar;
      return false;
    }
    // A number read under its turn: one another station saved meanwhile as
    // a typed code gives way to the next.
    for (QString antes; r.codigo.isEmpty() || (r.novo && rs.count() > 0 && r.codigo != antes);) {
      // The second draw compares itself with the first: if 00124 turns out to be stored, another
      // number is drawn, and the loop stops if 00124 comes back.
      antes = r.codigo;
      passo = 20;
      if (g.numeracao == GravacaoCliente::Importacao) {
        r.codigo = codigodaimportacao(bnc);
      } else {
        // Codes beginning with A or B belong to another numbering.
        const qint64 n = db::next_number(
            bnc, kTabela, kCodigo,
            db::SqlCondition{QStringLiteral(" AND [CODIGO DO CLIENTE] NOT LIKE ? AND [CODIGO DO CLIENTE] NOT LIKE ?"),
                             {QStringLiteral("A%"), QStringLiteral("B%")}});
        // Refused here, before the number is formatted or its key taken.
        if (n > MaiorCodigo) {
          r.recusa = RecusaGravacao::CodigosEsgotados;
          return false;
        }
        r.codigo = inteiro(double(n), 5);
      }
      passo = 1030;
      // The turn is taken before the row is opened; the other way round, a station could store the
      // code between the look and the write.
      db::takeKeyTurn(bnc, kTabela, {r.codigo});
      abrecliente(rs, bnc, r.codigo);
    }
    // The columns to write: with the row as the screen loaded it, those its
    // user changed, and a portal password the row still keeps in the clear
    // when the save can seal it; the password as the row keeps it, before
    // anything is written.
    std::vector<GravacaoCliente::Coluna> colunas;
    for (const GravacaoCliente::Coluna& c : g.colunas) {
      // A new client, or one saved without its loaded row, gets every column. Otherwise the claim
      // picks them, so what another station changed in the other columns is not written over.
      if (r.novo || !g.lido || claim.writesColumn(c.nome)) {
        colunas.push_back(c);
      } else if (c.nome.compare(kSenha, Qt::CaseInsensitive) == 0) {
        rs.moveFirst();
        const QVariant guardada = rs.value(kSenha);
        const std::optional<QString> selada = senhaportalguardada(db::toText(guardada), guardada);
        // A result different from the stored text means the password is not yet in its sealed
        // form. If it cannot be sealed, the column is skipped and the save goes on, unlike a
        // password being written below.
        if (selada && *selada != db::toText(guardada)) colunas.push_back({c.passo, c.nome, guardada});
      }
    }
    for (GravacaoCliente::Coluna& c : colunas) {
      if (c.nome.compare(kSenha, Qt::CaseInsensitive) != 0) continue;
      QVariant guardada;
      if (!r.novo) {
        rs.moveFirst();
        // The stored password is handed over with the new one; a new client has none and passes a
        // null.
        guardada = rs.value(kSenha);
      }
      const std::optional<QString> senha = senhaportalguardada(db::toText(c.valor), guardada);
      if (!senha) {
        // Refused before the first rs.set, so no column has been changed yet.
        r.recusa = RecusaGravacao::SemChaveSenha;
        return false;
      }
      c.valor = *senha;
    }
    if (r.novo) {
      passo = 1060;
      rs.addNew();
      passo = 1120;
      rs.set(kCodigo, r.codigo);
      passo = 1130;
      // Set at creation so that a new row does not hold the null that corrigepostos has to fill.
      rs.set(QStringLiteral("posto"), false);
    } else {
      rs.moveFirst();
    }
    for (const GravacaoCliente::Coluna& c : colunas) {
      // Set before the write, so an error raised by a column leaves that column's step in `passo`.
      passo = c.passo;
      rs.set(c.nome, c.valor);
    }
    passo = 1970;
    return true;
  };
  passo = 1030;
  bool escrito = false;
  if (!r.codigo.isEmpty() && g.lido) {
    // The screen's values by column name, for db::saveRow to weigh against the loaded row and the
    // stored one.
    db::ColumnValues tela;
    for (const GravacaoCliente::Coluna& c : g.colunas) tela.push_back({c.nome, c.valor});
    r.conflito = db::saveRow(rs, bnc, kOCliente, {r.codigo}, *g.lido, tela, [&](db::RecordSet& rs, const db::RowClaim& claim) {
      // Cleared at the start of each call, so a refusal from an earlier call does not outlive it.
      r.recusa = RecusaGravacao::Nenhuma;
      return escrito = escreve(rs, claim);
    });
    if (!r.conflito.free()) {
      // Someone else's change or deletion implies that the client existed, so the result does not
      // call it new.
      r.novo = false;
      r.recusa = RecusaGravacao::Conflito;
      return r;
    }
  } else {
    // Without a code there is nothing to open yet: escreve draws one and opens its row itself.
    if (!r.codigo.isEmpty()) {
      db::takeKeyTurn(bnc, kTabela, {r.codigo});
      abrecliente(rs, bnc, r.codigo);
    }
    // The default claim is passed but not asked about columns here, since the client is new or has
    // no loaded row. update() runs only if escreve accepted the write.
    if ((escrito = escreve(rs, r.conflito))) rs.update();
  }
  if (!escrito) return r;
  passo = 1210;
  // Called with the final code, drawn or typed, after the row is written and before the commit, so
  // an exception from it keeps the save from being committed.
  if (auditoria) auditoria(r.codigo);
  tx.commit();
  // Read again after the commit, so `rs` and the loaded row given back hold what the database
  // stored, ready for the screen's next save.
  abrecliente(rs, bnc, r.codigo);
  r.gravado = g.lido ? r.conflito.saved(db::loadedRow(rs)) : db::loadedRow(rs);
  return r;
}

RecusaAlteracao alteracampocliente(const db::Connection& bnc, const QString& codigo, const QString& coluna, const QString& texto,
                                   const security::Direitos& direitos,
                                   const std::function<void(const QString& codigo)>& auditoria) {
  const Coluna* c = colunadocadastro(coluna);
  // These two columns are worked out by the save, so a value typed for them is refused, like a
  // column kColunas does not have.
  if (!c || c->regra == Regra::Web || c->regra == Regra::DescontoAnotado) return RecusaAlteracao::ColunaFixa;
  // Covers the reading of the country below and the nested save together; the returns before its
  // own commit at the end leave it uncommitted.
  db::Transaction tx(bnc.database());
  db::RecordSet rs;
  abrecliente(rs, bnc, codigo);
  if (rs.count() == 0) return RecusaAlteracao::SemCliente;
  GravacaoCliente g;
  g.codigo = codigo;
  auto vazio = [&g](const char* nome) { g.colunas.push_back(colunagravada(colunanomeada(nome), QStringLiteral(""))); };
  switch (c->regra) {
    case Regra::Cnpj:
      // The typed text says nothing of the country, so it comes from the stored row. For a foreign
      // client the typed value is dropped and an empty text stored.
      if (temcnpj(paisgravado(rs[QStringLiteral("pais")].text())))
        g.colunas.push_back(colunagravada(*c, textodacaixa(texto)));
      else
        g.colunas.push_back(colunagravada(*c, QStringLiteral("")));
      break;
    case Regra::Pais:
      g.colunas.push_back(colunagravada(*c, valordacaixa(c->regra, texto)));
      // Moving the client abroad empties both registration numbers in the same save, the rule
      // colunasdaficha applies to the whole form.
      if (!temcnpj(paisgravado(texto))) {
        vazio("CGC");
        vazio("INCESTAT");
      }
      break;
    default:
      g.colunas.push_back(colunagravada(*c, valordacaixa(c->regra, texto)));
      // The discount takes its flag along: typing "5" sets DESCONTO ANOTADO and "0" clears it.
      // Addresses can be compared because both sides point into kColunas.
      if (c == &colunanomeada("desconto"))
        g.colunas.push_back(colunagravada(colunanomeada("DESCONTO ANOTADO"), numerodotexto(texto) > 0));
      break;
  }
  int passo = 0;
  // `g` carries no loaded row, so the columns listed are written over whatever is stored. The step
  // number is not passed on to the caller.
  const ResultadoGravacao r = gravacliente(bnc, rs, g, direitos, auditoria, passo);
  switch (r.recusa) {
    case RecusaGravacao::Nenhuma:
      break;
    case RecusaGravacao::SemChaveSenha:
      return RecusaAlteracao::SemChaveSenha;
    case RecusaGravacao::SemDireitoGravar:
    case RecusaGravacao::SemDireitoAlterar:
    case RecusaGravacao::CodigosEsgotados:
    case RecusaGravacao::Conflito:  // never: the change loaded no row
      return RecusaAlteracao::SemDireitoAlterar;
  }
  tx.commit();
  return RecusaAlteracao::Nenhuma;
}

void listapaises(db::DataControl& lista) {
  lista.setConnectionKey(common::chave::BNC);
  lista.setRecordSource(QStringLiteral("SELECT * FROM paises ORDER BY pais"));
  lista.refresh();
}

void listaclientes(db::DataControl& lista, bool todos) {
  lista.setConnectionKey(common::chave::BNC);
  if (todos)
    lista.setRecordSource(QStringLiteral("SELECT [CODIGO DO CLIENTE] FROM [CADASTRO DE CLIENTES] ORDER BY [CLIENTE]"));
  else
    lista.setRecordSource(
        QStringLiteral("SELECT [CODIGO DO CLIENTE] FROM [CADASTRO DE CLIENTES] WHERE [CODIGO DO CLIENTE] = ? ORDER BY [CLIENTE]"),
        {QString()});
  lista.refresh();
}

void listareclamacoes(db::DataControl& lista, const QString& codigo) {
  lista.setConnectionKey(common::chave::BNC6);
  lista.setRecordSource(QStringLiteral("SELECT * FROM [RECLAMACOES DE CLIENTE] WHERE [CODIGO DO CLIENTE] = ?"), {codigo});
  lista.refresh();
}

void abrevendedores(db::RecordSet& rs, const db::Connection& bnc) {
  rs.close();
  rs.open(bnc, QStringLiteral("SELECT * FROM VENDEDOR ORDER BY [CODIGO DO VENDEDOR]"));
}

void abreregioes(db::RecordSet& rs, const db::Connection& bnc5) {
  rs.close();
  rs.open(bnc5, QStringLiteral("SELECT * FROM REGIOES ORDER BY ID"));
}

bool funcionariocadastrado(const db::Connection& bnc6, const QString& usuario) {
  return db::toInteger(bnc6.scalar(QStringLiteral("SELECT COUNT(*) FROM [CADASTRO FUNCIONAL] WHERE usuario = ?"), {usuario})) > 0;
}

// The types count from 1, clients, to 6, employees, in the order of `pastas`. Another type, or a
// code common::nomedearquivo turns down, gives an empty path.
QString pastadaparte(int tipo, const QString& codigo) {
  static const char* const pastas[] = {"clientes/", "fornecedores/", "vendedores/", "transportador/", "bancos/", "funcionarios/"};
  if (tipo < 1 || tipo > 6 || !common::nomedearquivo(codigo)) return {};
  const core::StartupState& st = core::startup();
  // The pieces are joined with no separator added, so both configured folders must end in one.
  // Type 1 with code 00123 ends in "clientes/00123".
  return st.pastadados + st.pastadocumentos + QString::fromLatin1(pastas[tipo - 1]) + codigo;
}

QString pastacliente(const QString& codigo) { return pastadaparte(1, codigo); }

bool dentrodapastacliente(const QString& caminho, const QString& codigo) {
  // A blank code would name the folder of all the clients, and a slash or ".." could lead into
  // another client's. excluicliente deletes files on this answer, so such codes count as outside.
  if (codigo.trimmed().isEmpty() || codigo.contains(u'/') || codigo.contains(u'\\') || codigo.contains(QLatin1String("..")))
    return false;
  return common::dentrodapasta(caminho, pastacliente(codigo));
}

void travacliente(const db::Connection& bnc, const QString& cliente) {
  // The same table and key as in gravacliente, so a save of the client and a numbering of its
  // documents wait for each other.
  db::takeKeyTurn(bnc, QStringLiteral("CADASTRO DE CLIENTES"), {cliente});
}

void corrigepostos(const db::Connection& bnc) {
  // Touches just the rows where the flag is null, so running it again changes nothing.
  bnc.execute(QStringLiteral("UPDATE [CADASTRO DE CLIENTES] SET posto = FALSE WHERE posto IS NULL"));
}

}  // namespace registers
