#include "registers/post_record.h"

#include "common/dates.h"
#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/record_set.h"
#include "registers/client_record.h"

namespace registers {

namespace {

const QString kCodigo = QStringLiteral("CODIGO DO CLIENTE");

QVariant datadotexto(const QString& texto) {
  const std::optional<QDateTime> d = common::readDayMonthYear(texto);
  return d ? QVariant(d->date()) : QVariant(QMetaType(QMetaType::QDate));
}

}  // namespace

std::vector<ColunaPosto> colunasdoposto(const FichaPosto& f) {
  const std::pair<const char*, QVariant> valores[] = {
      {"CLIENTE", f.cliente},
      {"ATIVO", f.ativo},
      {"DESCRICAO", f.descricao},
      {"REGIAO", f.regiao},
      {"RESPONSAVEL", f.responsavel},
      {"ENDEREÇO", f.endereco},
      {"BAIRRO", f.bairro},
      {"ESTADO", f.estado},
      {"CIDADE", f.cidade},
      {"CEP", f.cep},
      {"DDD 1", f.ddd1},
      {"TELEFONE 1", f.telefone1},
      {"CONTRATO", f.contrato},
      {"RAMAL", f.ramal},
      {"DDD 2", f.ddd2},
      {"TELEFONE 2", f.telefone2},
      {"DDD FAX", f.dddfax},
      {"FAX", f.fax},
      {"FONTE", f.fonte},
      {"ANIVERSARIO RESPONSAVEL", f.aniversario},
      {"CGC", f.cnpj},
      {"INCESTAT", f.inscricaoestadual},
      {"DATA ATUALIZACÃO", datadotexto(f.dataatualizacao)},
      {"VENDEDOR", f.vendedor.left(5)},
      {"PRAZO DE PAGAMENTO", numerodotexto(f.prazo)},
      {"PRAZO DE PAGAMENTO 1", numerodotexto(f.prazo1)},
      {"PRAZO DE PAGAMENTO 2", numerodotexto(f.prazo2)},
      {"numero", f.numero},
      {"complemento", f.complemento},
      {"codigo municipio", f.codigomunicipio},
      {"Insc Municipal", f.inscricaomunicipal},
      {nullptr, {}},  // 620: the empty-discount rule
      {"desconto", f.desconto.isEmpty() ? QStringLiteral("0") : f.desconto},
      {"AREA", f.area},
      {"OBS", f.obs},
      {"DESCONTO ANOTADO", false},
      {"ENDEREÇO E MAIL", f.email},
      {"ENDEREÇO INTERNET", f.site},
      {"PERDIDO", f.perdido},
  };
  std::vector<ColunaPosto> colunas;
  int passo = 310;
  for (const auto& [nome, valor] : valores) {
    if (nome) colunas.push_back({passo, QString::fromUtf8(nome), valor});
    passo += 10;
  }
  return colunas;
}

QString postodachave(const QString& chave) { return chave.size() == 10 ? chave.left(5) : QString(); }

bool faltamunicipio(const FichaPosto& f) {
  return !f.cidade.isEmpty() && !f.estado.isEmpty() && f.codigomunicipio.isEmpty();
}

bool codigodepostovalido(const QString& codigo) {
  const QString c = codigo.trimmed();
  return !c.isEmpty() && c != QLatin1String(".");
}

void abreposto(db::RecordSet& rs, const db::Connection& bnc5, const QString& codigo) {
  rs.close();
  rs.open(bnc5, QStringLiteral("SELECT * FROM [CADASTRO DE POSTOS] WHERE [CODIGO DO CLIENTE] = ?"), {codigo});
}

void abreregioesdospostos(db::RecordSet& rs, const db::Connection& bnc5) {
  rs.close();
  rs.open(bnc5, QStringLiteral("SELECT * FROM REGIOES ORDER BY [REGIAO]"));
}

bool postocadastrado(const db::Connection& bnc5, const QString& codigo) {
  return db::toInteger(bnc5.scalar(QStringLiteral("SELECT COUNT(*) FROM [CADASTRO DE POSTOS] WHERE [CODIGO DO CLIENTE] = ?"),
                                   {codigo})) > 0;
}

bool postotempedidos(const db::Connection& bnc5, const QString& codigo) {
  return db::toInteger(
             bnc5.scalar(QStringLiteral("SELECT COUNT(*) FROM [DADOS PEDIDOS] WHERE [NUMERO DO CLIENTE] = ?"), {codigo})) > 0;
}

bool postotemprodutos(const db::Connection& bnc5, const QString& codigo) {
  return db::toInteger(bnc5.scalar(QStringLiteral("SELECT COUNT(*) FROM [PRODUTOS DOS POSTOS] WHERE [CODIGO DO CLIENTE] = ?"),
                                   {codigo})) > 0;
}

void gravaposto(const db::Connection& bnc5, db::RecordSet& rs, const FichaPosto& f, int& passo) {
  db::Transaction tx(bnc5.database());
  passo = 250;
  abreposto(rs, bnc5, f.codigo);
  if (rs.count() == 0) {
    passo = 270;
    rs.addNew();
    passo = 280;
    rs.set(kCodigo, f.codigo);
  } else {
    rs.moveFirst();
  }
  for (const ColunaPosto& c : colunasdoposto(f)) {
    passo = c.passo;
    rs.set(c.nome, c.valor);
  }
  passo = 700;
  rs.update();
  tx.commit();
  abreposto(rs, bnc5, f.codigo);
}

bool excluiposto(const db::Connection& bnc5, const QString& codigo, bool compedidos, const std::function<void()>& auditoria) {
  db::Transaction tx(bnc5.database());
  if (!postocadastrado(bnc5, codigo)) return false;
  if (auditoria) auditoria();
  if (compedidos) bnc5.execute(QStringLiteral("DELETE FROM [DADOS PEDIDOS] WHERE [NUMERO DO CLIENTE] = ?"), {codigo});
  bnc5.execute(QStringLiteral("DELETE FROM [CADASTRO DE POSTOS] WHERE [CODIGO DO CLIENTE] = ?"), {codigo});
  tx.commit();
  return true;
}

}  // namespace registers
