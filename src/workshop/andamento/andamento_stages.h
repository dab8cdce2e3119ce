#pragma once
// The workshop stages of an order as the progress form shows them: each
// stage a box with the name of the employee who released it and a box with
// its date, each box bound to one column of ANDAMENTO. The fill of the
// form, its field rules and its save all read this one table.

#include <iterator>

namespace workshop {

struct EtapaAndamento {
  const char* legenda;      // the stage's caption (UTF-8)
  int caixanome;            // box t(n) of the released-by name, always odd
  const char* colunanome;   // its column of ANDAMENTO (text)
  int caixadata;            // box t(n + 1) of the stage's date
  const char* colunadata;   // its column (date and time, null allowed)
  const char* legendadata;  // the date box's own caption; "" under the block's heading "Data Execução"
};

// In the order the form fills and the save writes them: the left block of
// twelve, the right block of twelve, then the final inspection and the
// expedition of the right-hand column.
inline constexpr EtapaAndamento kEtapasAndamento[] = {
    {"Triagem", 1, "Triagem", 2, "Data Triagem", ""},
    {"Remoção Rótulos", 3, "Remocao rotulos", 4, "Data Remocao", ""},
    {"Marcação", 5, "marcacao", 6, "data marcacao", ""},
    {"Rastreabilidade", 7, "Rastreabilidade", 8, "data rastreabilidade", ""},
    {"Teste Baixa", 9, "TESTE Baixa", 10, "data baxia", ""},
    {"Teste Alta", 11, "Teste alta", 12, "data teste alta", ""},
    {"Pintura", 13, "PINTURA", 14, "LIBERADO PNT", ""},
    {"Recarga Co2", 15, "RECARGA CO2", 16, "data co2", ""},
    {"Recarga ABC", 17, "recarga ABC", 18, "data abc", ""},
    {"Recarga BC", 19, "recarga BC", 20, "data bc", ""},
    {"Recarga AP", 21, "recarga AP", 22, "data ap", ""},
    {"Recarga ESA", 23, "Recarga Esa", 24, "data ESa", ""},
    {"Inspeção", 25, "INSPECAO", 26, "LIBERADO INSP", ""},
    {"Insp. Vis Interna", 27, "V INTERNA", 28, "LIBERADO VINT", ""},
    {"Insp. Vis Externa", 33, "V EXTERNA", 34, "LIBERADO EXTER", ""},
    {"Insp. Vis Roscas", 35, "V ROSCAS", 36, "LIBERADO ROSC", ""},
    {"Decapagem", 37, "DECAPAGEM", 38, "LIBERADO DEC", ""},
    {"Fosfatização", 39, "FOSFATIZACAO", 40, "LIBERADO FOS", ""},
    {"Pintura Interna", 41, "PINTURA INTERNA", 42, "LIBERADO PNTINT", ""},
    {"Teste Descarga", 43, "TESTE DESCARGA", 44, "LIBERADO DESC", ""},
    {"Secagem Interna", 45, "SECAGEM INTERNA", 46, "LIBERADO INT", ""},
    {"Teste Estanqueidade", 47, "TESTE ESTANQUEIDADE", 48, "LIBERADO EST", ""},
    {"Pressurização", 49, "Pressurizacao", 50, "data press", ""},
    {"Selagem", 51, "selagem", 52, "data selo", ""},
    {"Inspeção Final", 53, "INSPECAO FINAL", 54, "LIBERADO FIN", "Data Insp. Final"},
    {"Expedição (nome Funcionario)", 55, "expedicao", 56, "data expedicao", "Data Expedição"},
};

// The stages of each block of the stage panel.
inline constexpr int kEtapasPorBloco = 12;
inline constexpr int kEtapasNosBlocos = 2 * kEtapasPorBloco;
static_assert(std::size(kEtapasAndamento) == kEtapasNosBlocos + 2);

// A date of the progress row that belongs to no stage.
struct DataAndamento {
  int caixa;
  const char* coluna;
  const char* legenda;
};

inline constexpr DataAndamento kEntregaAndamento{57, "DATA ENTREGA", "Data Entrega"};
// A progress row holding this date is closed: its order is finalised.
inline constexpr DataAndamento kFinalizacaoAndamento{29, "DATA FINALIZACÃO", "Data da Finalização"};

// The order's own dates, shown beside the stages and never written back.
inline constexpr int kSaidaPrevista = 30;  // DATA SAIDA of ORDEM, "Saida Prevista Para"
inline constexpr int kDataRetirada = 31;   // DATA RETIRADA, "Data Retirada"
inline constexpr int kDataEntrada = 32;    // DATA ENTRADA, "Data Entrada"

// The boxes t(0) to t(57).
inline constexpr int kCaixasDoAndamento = 58;

}  // namespace workshop
