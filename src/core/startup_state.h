#pragma once
// Shared state of start-up: what the settings file gave and the names of
// the catalogs.

#include <QString>
#include <array>

namespace core {

struct StartupState {
  // The folder of the running program (the settings file, outside programs).
  QString pastaprograma;

  // From the settings file.
  QString servidorsql;
  qint16 tipoinstalacao = 0;
  QString usuariosql;
  QString senhasql;  // never logged or shown
  QString pastadados;
  QString pastadocumentos = QStringLiteral("documentos/");
  // The first run of a PostgreSQL server: the file of the server's
  // certificate authority, copied into the new data folder.
  QString arquivocaservidor;
  // The server's first run: the company's CNPJ typed in frmSck, valid and
  // formatted, or empty; kept for the first company's register.
  QString cnpjprimeiraempresa;

  // Connection texts of the connection set, as the forms that build their
  // own from them read them; none ever holds the password or is shown.
  QString provedor = QStringLiteral("Provider=SQLOLEDB.1;");
  QString conexaobnc, conexaobnc1, conexaobnc2, conexaobnc3, conexaobnc4, conexaobnc5, conexaobnc6, conexaobnc7;
  QString conexaobancsenha, conexaobancmail;

  // Program-wide values the start routine sets.
  QString numeroorcamento = QStringLiteral("0");  // no quote or order selected
  bool certificadoescolhido = false;
  QString formatovalor = QStringLiteral("###,##0.00");
  qint16 ambiente = 2;  // homologation until the fiscal forms change it
  QString pastasistema;
  QString arquivoconector = QStringLiteral("quenlax.txt");
  // The maker's central server (settings of the installation; off when unset).
  QString catalogoremoto = QStringLiteral("quilmar_quilmar1");
  QString provedorremoto = QStringLiteral("SQLOLEDB.1");
  QString conexaocentral;  // its connection text, without the password

  // Company and mail settings the start-up loads beside the issuing company.
  QString nomeremetente;
  QString certificadocapacitacao;

  // The report engine's data source, remade at every start.
  struct DataSource {
    QString nome = QStringLiteral("TARVENDO");
    QString descricao = QStringLiteral("Dsn Tarvendo 11");
    QString servidor;
    QString banco = QStringLiteral("MESTRE");
    bool alcancavel = false;  // the engine can reach the catalog
  } fontedados;
  // Catalog-name table: 0 "mestre", 1 "mestre1", 2 "mestre2", 3 "mestre3",
  // 4 "mestre4", 5 "mestre5", 6 "SENHAS", 8 "EMAILS", 9 "ORCAMENTOS".
  std::array<QString, 16> nomesbancos{
      QStringLiteral("mestre"),  QStringLiteral("mestre1"),   QStringLiteral("mestre2"), QStringLiteral("mestre3"),
      QStringLiteral("mestre4"), QStringLiteral("mestre5"),   QStringLiteral("SENHAS"),  QString(),
      QStringLiteral("EMAILS"),  QStringLiteral("ORCAMENTOS")};
};

StartupState& startup();
void resetStartup();

}  // namespace core
