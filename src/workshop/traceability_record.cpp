#include "workshop/traceability_record.h"

namespace workshop {

namespace {

// The columns both equipment lists end with, under their own names.
const char* const ColunasComuns =
    "[MARCA/FABRICANTE], [TIPO], [CAPACIDADE NORMAL], [PRESSAO TRABALHO], [PESO CILINDRO VAZIO], "
    "[PESO CILINDRO CHEIO], [VOLUME], [CAPACIDADE CARGA], [PRESSAO TESTE], [TESTADO A PRESS DE], "
    "[VOLUMETRICA INSTANTANEA], [VOLUMETRICA PERMANENTE], [PERC DE DEFORMACAO], [PROXIMA INSP/REC], "
    "[PROXIMO TESTE], [OBSERVACAO], [V EXTERNA], [V INTERNA], [INSPECAO ROSCAS], [FOSFATIZACAO], "
    "[PINTURA INTERNA], [SECAGEM INTERNA], [INSPECAO ESTANQUEIDADE], [INSPECAO FINAL], [INSPEÇAO], [RECARGA], "
    "[TESTE], [PINTURA], [DECAPAGEM], [APROVADO], [NUMERO DO CLIENTE], [TRANSFERIDO], [JA EXISTE], "
    "[OBS PRODUCAO], [TROCA DE AGENTE], [ULTIMA VISTORIADORA], [ULTIMA RECARGA], [EXP ELASTICA], "
    "[LOCALIZACAO], [UNIDADE], [FAIXA DE OPERACAO], [NORMA], [MEDIDAS], [DATA SAIDA], [DEC INTERNA], "
    "[DEC EXTERNA], [INSPECAO 0], [CALIBRAGEM ROSCAS], [NUMERO ORDEM], [QUANTIDADE], [NUMERO PINTURA], "
    "[ENSAIO COMPONENTES], [INSPECAO GERAL], [PECAS], [CODIGO REPROVACAO], [INDICE], [PRESSURIZACAO], "
    "[PADRAO], [REVISAO], [NUMERO], [CAP EXTINTORA], [NUMERO LACRE], [CODIGO PROJETO], [TARA], [PERDA MASSA], "
    "[DATA ENTREGA], [PRODUCAO], [VALIDA CARGA], [LOTE MP], [LOTE MP1], [Verif Conj segurança], "
    "[Ensaio Pneum Manometro], [Ensaio Pneum Valvula], [Subst Conj segurança], [Ensaio Hidrost Valvula], "
    "[Ensaio Hidrost Mangueira]";

}  // namespace

QStringList chavesrastreio() {
  return {QStringLiteral("Selo em Ordem de Serviço"),
          QStringLiteral("Selo em Ordem de retirada"),
          QStringLiteral("Lote"),
          QStringLiteral("Cilindro"),
          QStringLiteral("Produto"),
          QStringLiteral("Patrimonio")};
}

Consulta consultaequipamento(ChaveRastreio chave, const QString& valor, const QString& ordem) {
  QString inicio;
  QString condicao;
  if (chave == ChaveRastreio::SeloOS) {
    inicio = QStringLiteral(
        "[ORDEM RETIRADA], [NUMERO NO CLIENTE] AS Cilindro, [NUMERO DO SELO] AS Selo, [NUMERO FABRICANTE] AS Patrimonio, "
        "[MES/ANO FABRICACAO] AS Fabricacao, [MES/ANO ULTIMO TESTE], ");
    condicao = QStringLiteral("[NUMERO DO SELO]");
  } else {
    inicio = QStringLiteral(
        "[ORDEM RETIRADA], [NUMERO NO CLIENTE] AS Cilindro, [NUMERO FABRICANTE] AS Patrimonio, [NUMERO DO SELO] AS Selo, "
        "[MES/ANO FABRICACAO], [MES/ANO ULTIMO TESTE], ");
    condicao = chave == ChaveRastreio::Patrimonio ? QStringLiteral("[NUMERO FABRICANTE]") : QStringLiteral("[NUMERO NO CLIENTE]");
  }
  // The order column is one of three fixed names, never typed text.
  QString por = QStringLiteral("[NUMERO NO CLIENTE]");
  if (ordem == QLatin1String("ORDEM RETIRADA"))
    por = QStringLiteral("[ORDEM RETIRADA]");
  else if (ordem == QLatin1String("Selo"))
    por = QStringLiteral("[NUMERO DO SELO]");
  return {QStringLiteral("SELECT ") + inicio + QString::fromUtf8(ColunasComuns) +
              QStringLiteral(", [CODIGO EXTINTOR] FROM [NOVA HIDRO] WHERE ") + condicao + QStringLiteral(" = ? ORDER BY ") + por,
          {valor}};
}

Consulta consultaordens(const QString& valor, bool final) {
  return {QStringLiteral("SELECT * FROM [ORDEM] WHERE ") +
              (final ? QStringLiteral("[SELO FINAL]") : QStringLiteral("[SELO INICIAL]")) +
              QStringLiteral(" >= ? ORDER BY [SELO INICIAL]"),
          {valor}};
}

Consulta consultalote(const QString& lote) {
  return {QStringLiteral("SELECT * FROM [MOVIMENTOS VENDAS] WHERE [LOTE] = ? ORDER BY [LOTE]"), {lote}};
}

Consulta consultamovimentos(const QString& produto) {
  return {QStringLiteral("SELECT * FROM [MOVIMENTO ESTOQUE] WHERE [CODIGO DO PRODUTO] = ? ORDER BY [DATA DO LANCAMENTO]"),
          {produto}};
}

Consulta consultacliente(const QString& codigo) {
  return {QStringLiteral("SELECT * FROM [CADASTRO DE CLIENTES] WHERE [CODIGO DO CLIENTE] = ? ORDER BY [CODIGO DO CLIENTE]"),
          {codigo}};
}

Consulta consultanota(const QString& numero) {
  return {QStringLiteral("SELECT [CODIGO DO CLIENTE] FROM [notas] WHERE [NUMERO DA NOTA] = ? ORDER BY [NUMERO DA NOTA]"),
          {numero}};
}

Consulta consultaproduto(const QString& codigo) {
  return {QStringLiteral("SELECT * FROM [MATERIAIS] WHERE [CODIGO DO PRODUTO] = ? ORDER BY [CODIGO DO PRODUTO]"), {codigo}};
}

Consulta consultapecas(const QString& cilindro, const QString& extintor, const QString& cliente) {
  return {QStringLiteral("SELECT * FROM [PECAS] WHERE [CILINDRO] = ? AND [CODIGO EXTINTOR] = ? AND [CLIENTE] = ?"),
          {cilindro, extintor, cliente}};
}

}  // namespace workshop
