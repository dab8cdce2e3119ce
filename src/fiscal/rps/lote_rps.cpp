/*
 * Takes one service note from the database to a text file of fixed-width fields. A Lote holds the
 * entry, the note, the client and the result, and its steps fill them in turn; those that can stop
 * the run return false after queuing a notice in lote.avisos. The note has to be read before the
 * steps that take its number or pass. A Registro places values by field name in the order of a
 * layout, and confere proves its length before grava writes the file and marks the note.
 */
#include "fiscal/rps/lote_rps.h"

#include <QDir>
#include <QRegularExpression>
#include <cmath>

#include "common/fixed_fields.h"
#include "common/folders.h"
#include "common/installation.h"
#include "common/issuing_company.h"
#include "common/shared.h"
#include "fiscal/nfe/arquivos_fiscais.h"
#include "fiscal/nfe/geranfe.h"
#include "fiscal/note_opening_record.h"
#include "platform/db/connection.h"
#include "platform/db/record_set.h"
#include "platform/ui/dialogs.h"
#include "registers/register_values.h"

namespace fiscal::rps {

namespace {

// The order of the rows is the order of the characters in the file, and largura adds up the
// widths. Moving or resizing a row therefore changes every record built on this layout, and the
// builder that fills it must follow.
constexpr Campo Abrasf[] = {
    {"ide_nNF", 15, 0},
    {"ide_serie", 5, 9},
    {"ide_Tipo", 1, 10},
    {"ide_dEmi", 19, 10},
    {"ide_dNatu", 1, 9},
    {"ide_regime", 1, 1},
    {"OptanteSimplesNacional", 1, 1},
    {"IncentivadorCultural", 1, 10},
    {"Status", 1, 1},
    {"rpssubs", 21, 0},
    {"valorservicos", 15, 2},
    {"valordeducoes", 15, 2},
    {"valorpis", 15, 10},
    {"valorcofins", 15, 0},
    {"valorinss", 15, 2},
    {"valorir", 15, 0},
    {"valorcsll", 15, 2},
    {"issretido", 1, 0},
    {"valoriss", 15, 0},
    {"valorissretido", 15, 1},
    {"outrasretencoes", 15, 0},
    {"basecalculo", 15, 0},
    {"Aliquota", 5, 10},
    {"valorliquidonfse", 15, 10},
    {"descontoincondicionado", 15, 1},
    {"descontocondicionado", 15, 10},
    {"itemlistaservico", 5, 10},
    {"emi_CNAE", 7, 10},
    {"CodigoTributacaoMunicipio", 20, 2},
    {"Discriminacao", 2000, 2},
    {"emi_cMun", 7, 10},
    {"emi_CNPJ", 14, 10},
    {"emi_IM", 15, 1},
    {"dest_CPF", 11, 10},
    {"dest_CNPJ", 14, 2},
    {"dest_cIMun", 15, 1},
    {"dest_xNome", 115, 1},
    {"dest_xLgr", 125, 2},
    {"dest_nro", 10, 10},
    {"dest_xCpl", 60, 2},
    {"dest_xBairro", 60, 10},
    {"dest_cMun", 7, 9},
    {"dest_UF", 2, 0},
    {"dest_CEP", 8, 10},
    {"dest_fone", 11, 2},
    {"dest_email", 80, 8},
    {"interRazaoSocial", 115, 3},
    {"intercpf", 11, 10},
    {"intercnpj", 14, 2},
    {"interInscricaoMunicipal", 15, 0},
    {"codigoobra", 15, 1},
    {"art", 15, 0},
};

}  // namespace

// A view of the constant table, which lives as long as the program, so a Registro can keep it
// without a copy.
const std::span<const Campo> CamposAbrasf(Abrasf);

// The wording depends on the field. Status gives " do campo -  O Correto é :Status", valoriss
// gives " do campo -  valoriss" with two blanks, and a field in neither list gets one blank.
QString partedocampo(const Campo& c) {
  static const QStringList juntos{QStringLiteral("Status"),        QStringLiteral("rpssubs"),     QStringLiteral("valorservicos"),
                                  QStringLiteral("valordeducoes"), QStringLiteral("valorcofins"), QStringLiteral("valorinss"),
                                  QStringLiteral("valorir"),       QStringLiteral("valorcsll"),   QStringLiteral("issretido")};
  static const QStringList afastados{QStringLiteral("valoriss"), QStringLiteral("valorissretido"),
                                     QStringLiteral("outrasretencoes"), QStringLiteral("basecalculo")};
  const QString nome = QString::fromLatin1(c.nome);
  if (juntos.contains(nome)) return QStringLiteral(" do campo -  O Correto é :") + nome;
  if (afastados.contains(nome)) return QStringLiteral(" do campo -  ") + nome;
  return QStringLiteral(" do campo - ") + nome;
}

// --- The record ---------------------------------------------------------------------

Registro::Registro(std::span<const Campo> layout) : layout_(layout), valores_(layout.size()) {}

// A plain search from the front, so if a layout held a name twice the first row would answer. The
// other methods reach their field through it.
int Registro::indice(const char* nome) const {
  for (size_t i = 0; i < layout_.size(); ++i)
    if (qstrcmp(layout_[i].nome, nome) == 0) return int(i);
  // A misspelt name ends the program here instead of producing a record with a hole in it.
  qFatal("RPS field %s is not in its layout", nome);
}

// Stores the text as given, without cutting or filling; widths are proved later. A second call for
// the same field replaces the first, which is how the last service line comes to stand.
void Registro::define(const char* nome, const QString& valor) {
  Valor& v = valores_[size_t(indice(nome))];
  v.texto = valor;
  v.ausente = false;
}

// The field then adds nothing to the text and errados passes over it. A later define brings it
// back.
void Registro::ausente(const char* nome) {
  Valor& v = valores_[size_t(indice(nome))];
  v.texto.clear();
  v.ausente = true;
}

// Sets a length that errados reports in place of the text's own. It changes neither the text nor
// the total width.
void Registro::mede(const char* nome, int comprimento) { valores_[size_t(indice(nome))].medida = comprimento; }

const QString& Registro::valor(const char* nome) const { return valores_[size_t(indice(nome))].texto; }

QString Registro::texto() const {
  QString r;
  r.reserve(largura());
  for (const Valor& v : valores_) r += v.texto;
  // One blank replaces each break, so the length that confere measures does not change and the
  // record stays on one line.
  r.replace(QChar(13), QChar(u' '));
  r.replace(QChar(10), QChar(u' '));
  return r;
}

int Registro::largura() const {
  int total = 0;
  for (const Campo& c : layout_) total += c.largura;
  return total;
}

// Lists the fields whose length differs from their width, in layout order, with the length found.
// Without a test function all fields are measured, except those marked absent. The pointers lead
// into the layout table and hold only as long as it does.
std::vector<std::pair<const Campo*, int>> Registro::errados(const std::function<bool(const Campo&)>& testado) const {
  std::vector<std::pair<const Campo*, int>> r;
  for (size_t i = 0; i < layout_.size(); ++i) {
    const Valor& v = valores_[i];
    if (v.ausente || (testado && !testado(layout_[i]))) continue;
    // A negative measure means that none was set, so 0 is still a valid one.
    const int comprimento = v.medida >= 0 ? v.medida : int(v.texto.size());
    if (comprimento != layout_[i].largura) r.emplace_back(&layout_[i], comprimento);
  }
  return r;
}

// --- The road -----------------------------------------------------------------------

Lote::Lote(const db::Connection& bnc, const EntradaRps& entrada) : bnc(bnc), entrada(entrada) {}

// Only queues the notice. Showing it is left to whoever receives the lot, so the building itself
// never waits for an answer.
void Lote::avisa(const QString& texto, const QString& titulo, bool caixa, int estilo) {
  lote.avisos.push_back({texto, estilo, titulo, caixa});
}

// Refreshes the shared company data that municipio and the builders read, so it has to come first.
// If no row matches, the values already held stay and the run goes on.
void Lote::leempresa() {
  common::IssuingCompany& e = common::empresa();
  const db::RecordSet rs = bnc.query(
      QStringLiteral("SELECT endereco, numero, IMunic, [codigo municipio] FROM EMPRESA WHERE CGC = ? ORDER BY id LIMIT 1"),
      {e.cnpjempresa});
  if (rs.count() == 0) return;
  e.enderecoemitente = rs[0].text();
  e.numeroemitente = rs[1].text();
  e.imunicemitente = rs[2].text();
  e.codmunicipioemitente = rs[3].text();
}

// Finds the note by the entry's type and number within the company in hand. The row is kept in
// nota, which the later steps depend on.
bool Lote::lenota() {
  const db::SqlCondition onde = identidadedanota(entrada.tiponota, entrada.nota, common::empresa());
  const db::RecordSet rs = bnc.query(
      QStringLiteral("SELECT * FROM [%1] WHERE %2 LIMIT 1").arg(tabeladanota(entrada.tiponota).tabela, onde.sql), onde.params);
  if (rs.count() == 0) {
    avisa(QStringLiteral("Nota Ainda não esta Salva!!"), common::shared().titulomsg);
    return false;
  }
  nota = RegistroNfe(rs);
  return true;
}

void Lote::contapassagem() {
  // One statement, so two stations building the note meanwhile never share
  // a pass and a file name.
  const db::SqlCondition onde = identidadedanota(entrada.tiponota, entrada.nota, common::empresa());
  // A counter without value counts as 0, so the first pass is 1. RETURNING hands back the number
  // this very statement wrote, with no second read in between.
  const db::RecordSet rs =
      bnc.query(QStringLiteral("UPDATE [%1] SET passagem = COALESCE(passagem, 0) + 1 WHERE %2 RETURNING passagem")
                    .arg(tabeladanota(entrada.tiponota).tabela, onde.sql),
                onde.params);
  if (rs.count() == 0) return;
  lote.passagem = rs[0].toInt();
  // nota was read before the update, so its copy is brought up to the stored number.
  nota.define(QStringLiteral("passagem"), lote.passagem);
}

// Tests the code that leempresa has just put into the shared company data; the wording of the
// notice belongs to each builder.
bool Lote::municipio(const QString& mensagem) {
  if (!common::empresa().codmunicipioemitente.isEmpty()) return true;
  avisa(mensagem, common::shared().titulomsg);
  return false;
}

namespace {

// The columns of the client's row the layouts read, from the register's
// reader; a text without value stays without value.
RegistroNfe registrodocliente(const registers::Cliente& c) {
  RegistroNfe r;
  const auto texto = [&r](const char* coluna, const QString& v) {
    // The difference between no value and an empty text must survive the copy: the builders fill a
    // null column with blanks or zeros, and telefonedotomador lets a null pass but stops on
    // blanks.
    r.define(QString::fromUtf8(coluna), v.isNull() ? QVariant() : QVariant(v));
  };
  texto("CODIGO DO CLIENTE", c.codigo);
  texto("CLIENTE", c.cliente);
  texto("ENDEREÇO", c.endereco);
  texto("numero", c.numero);
  texto("complemento", c.complemento);
  texto("bairro", c.bairro);
  texto("cidade", c.cidade);
  texto("codigo municipio", c.codigomunicipio);
  texto("ESTADO", c.estado);
  texto("CEP", c.cep);
  texto("DDD 1", c.ddd1);
  texto("TELEFONE 1", c.telefone1);
  texto("ENDEREÇO E MAIL", c.email);
  texto("CGC", c.cgc);
  texto("Insc Municipal", c.inscricaomunicipal);
  // True for a natural person; documentodotomador chooses between the CPF and CNPJ fields by it.
  r.define(QStringLiteral("tipo"), c.pessoafisica);
  return r;
}

}  // namespace

// The notice takes its numbers from nota, not from the code searched, so lenota must have run. On
// a miss cliente keeps what it had.
bool Lote::lecliente(const QString& codigo) {
  if (const std::optional<registers::Cliente> c = registers::lecliente(bnc, codigo)) {
    cliente = registrodocliente(*c);
    return true;
  }
  avisa(QStringLiteral("Cliente Não cadastrado: ") + nota[QStringLiteral("CODIGO DO CLIENTE")].text() +
            QStringLiteral(" Na Nota: ") + nota[QStringLiteral("NUMERO DA NOTA")].text(),
        QStringLiteral("Atenção"));
  return false;
}

// Reads the lines of the note held in nota. Their order matters, because the builders let the last
// line decide the item and rate fields.
std::vector<RegistroNfe> Lote::leservicos() const {
  const db::SqlCondition filtro = filtroempresa(common::empresa());
  // The number and the status come first in the parameters because the company filter is appended
  // to the end of the condition.
  db::RecordSet rs = bnc.query(
      QStringLiteral("SELECT * FROM [MOVIMENTO VENDAS SERVICOS1] WHERE [NUMERO NOTA] = ? AND status = ?%1 ORDER BY [__chave]")
          .arg(filtro.sql),
      db::Params{nota[QStringLiteral("NUMERO DA NOTA")].variant(), true} + filtro.params);
  std::vector<RegistroNfe> linhas;
  linhas.reserve(size_t(rs.count()));
  for (rs.moveFirst(); !rs.eof(); rs.moveNext()) linhas.emplace_back(rs);
  return linhas;
}

bool Lote::confere(const Registro& r, int total, const std::function<QString(const Campo&, int)>& caixa, int estilo,
                   const QString& titulo, const std::function<bool(const Campo&)>& testado) {
  // The total length alone decides. The single fields are measured only after it has failed, to
  // tell the user where to look.
  if (r.texto().size() == total) return true;
  avisa(QStringLiteral("Erro na formação da Chave Nfse"), common::shared().titulomsg, true, ui::vbExclamation | ui::vbOKOnly);
  for (const auto& [campo, comprimento] : r.errados(testado)) avisa(caixa(*campo, comprimento), titulo, true, estilo | ui::vbOKOnly);
  return false;
}

// Both checks come before any change on disk or in the database, so a refused folder or number
// leaves no trace but its notice.
bool Lote::grava(const QString& texto) {
  static const QRegularExpression sodigitos(QStringLiteral("^[0-9]+$"));
  const QString numero = nota[QStringLiteral("NUMERO DA NOTA")].text();
  const QString pasta = pastadocliente(entrada.pastanfse, 4, entrada.cliente, {});
  if (pasta.isEmpty()) {
    avisa(QStringLiteral("Pasta do cliente inválida: ") + entrada.cliente, common::shared().titulomsg);
    return false;
  }
  // The number becomes part of a file name, so it may hold digits only; an empty one fails as
  // well.
  if (!sodigitos.match(numero).hasMatch()) {
    avisa(QStringLiteral("Número da nota inválido: ") + numero, common::shared().titulomsg);
    return false;
  }
  // Note 123 on pass 2 gives lote_1232.txt. The pass comes from contapassagem, so a new run writes
  // under a new name.
  lote.linha = QStringLiteral("lote_") + numero + QString::number(lote.passagem) + QStringLiteral(".txt");
  lote.arquivo = QDir(pasta).filePath(lote.linha);
  common::criapasta(pasta);
  // A folder that could not be made fails the write, which tells why; the
  // note is marked only once its file exists.
  if (!SALVA_NF(texto, lote.arquivo, lote.avisos)) return false;
  const db::SqlCondition onde = identidadedanota(entrada.tiponota, entrada.nota, common::empresa());
  bnc.execute(QStringLiteral("UPDATE [%1] SET nfegerada = TRUE WHERE %2").arg(tabeladanota(entrada.tiponota).tabela, onde.sql),
              onde.params);
  // Set last, after both the file and the mark on the note, so it is true only when the two steps
  // are done.
  lote.gerado = true;
  return true;
}

// --- Field forms ----------------------------------------------------------------------

QString apara(const QString& s) {
  // Takes off blanks only; tabs and line breaks stay, which trimmed() would remove as well. A text
  // of nothing but blanks gives an empty one.
  qsizetype b = 0;
  qsizetype e = s.size();
  while (b < e && s.at(b) == u' ') ++b;
  while (e > b && s.at(e - 1) == u' ') --e;
  return s.mid(b, e - b);
}

// The one filler here that also cuts, so the result has exactly the width asked for: abcdef in 4
// gives abcd, and ab gives ab with two blanks.
QString ajusta(const QString& s, int largura) { return s.size() >= largura ? s.left(largura) : completa(s, largura); }

// Fills on the right and never cuts, so a text that is too long stays visible to confere.
QString completa(const QString& s, int largura) { return s.size() < largura ? s + QString(largura - s.size(), u' ') : s; }

// Fills on the left and likewise never cuts: 45 in 5 gives 00045, while 123456 in 5 stays as it
// is.
QString zeros(const QString& s, int largura) { return s.size() < largura ? QString(largura - s.size(), u'0') + s : s; }

// Rounds to cents first and gives 15 digits with two implied decimals, so 1234.56 becomes
// 000000000123456.
QString dinheiro(db::Money valor) { return common::formatacamponumero(valor.rounded(2), 15); }

QString aliquota(double taxa) {
  if (taxa == 0) return QStringLiteral("00000");
  // The rate in hundredths without its sign: 2.5 gives 250 and then 00250.
  return zeros(QString::number(std::llround(std::fabs(taxa) * 100)), 5);
}

// Gives the 19 characters both layouts reserve, as in 2024-03-05T14:07:09, without a time zone.
QString dataemissao(const QDateTime& d) { return d.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")); }

// Each character is replaced by itself, so a carriage return with its line feed gives two bars and
// the length is kept.
QString barras(QString s) {
  s.replace(QChar(13), QChar(u'|'));
  s.replace(QChar(10), QChar(u'|'));
  return s;
}

// No value means that the run may go on; otherwise the text is the notice to show. A code of
// blanks counts as missing.
std::optional<QString> semsiafi() {
  const common::IssuingCompany& e = common::empresa();
  if (!e.codsiafi.trimmed().isEmpty()) return std::nullopt;
  return QStringLiteral("A cidade da empresa (%1) não está na tabela Siafi, e a nota de serviço deste município leva o código "
                        "SIAFI da cidade: nada foi gerado. A tabela Siafi é preenchida fora do programa: entre em contato com a "
                        "quilmar %2")
      .arg(e.cidadeempresa.trimmed(), common::instalacao().telefonesuporte)
      .trimmed();
}

std::optional<QString> telefonedotomador(Lote& l) {
  const db::Value& ddd = l.cliente[QStringLiteral("DDD 1")];
  // A DDD without value passes, but one stored as blanks stops the run. The telephone below is
  // treated the same way, with at least 8 characters asked of a stored one.
  if (!ddd.isNull() && apara(ddd.text()).isEmpty()) {
    l.avisa(QStringLiteral("Favor informar o DDD do cliente corretamente!!"), common::shared().titulomsg);
    return std::nullopt;
  }
  const db::Value& fone = l.cliente[QStringLiteral("TELEFONE 1")];
  const QString numero = apara(fone.text());
  if (!fone.isNull() && numero.size() <= 7) {
    l.avisa(QStringLiteral("Favor informar o Telefone do cliente corretamente!!"), common::shared().titulomsg);
    return std::nullopt;
  }
  // A number of exactly ten characters is reduced to its digits: 11 with 98765-4321 gives
  // 11987654321. Other lengths lose only their hyphens, in the next step.
  QString telefone = apara(ddd.text()).left(2) + (numero.size() == 10 ? common::formatacamponumero(numero, 0) : numero);
  telefone.remove(u'-');
  // Cut to the 11 characters of the field but not filled, so a shorter result shows up in confere.
  return telefone.left(11);
}

// Defines both document fields, the one that does not apply as blanks. The two boxes hold 25
// characters in all, so the digits must fit the client's kind: 14 for a company, 11 for a person.
void documentodotomador(Registro& r, const RegistroNfe& cliente) {
  const QString digitos = apara(common::formatacamponumero(exigido(cliente, QStringLiteral("CGC")).text(), 0));
  const bool empresa = !cliente[QStringLiteral("tipo")].toBool();
  r.define("dest_CNPJ", empresa ? digitos : QString(14, u' '));
  r.define("dest_CPF", empresa ? QString(11, u' ') : digitos);
}

}  // namespace fiscal::rps
