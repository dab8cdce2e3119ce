#include "registers/coverage_record.h"

namespace registers {
namespace {

constexpr ColunaCobertura kColunas[] = {
    {"NOME", 80, false},
    {"NATUREZA", 35, false},
    {"ENDEREÇO", 35, false},
    {"BAIRRO", 20, false},
    {"CIDADE", 20, false},
    {"CEP", 9, false},
    {"TELEFONE", 15, false},
    {"FAX", 15, false},
    {"CGC", 18, false},
    {"INSC ESTADUAL", 18, false},
    {"LEGENDA", 0, false},
    {"LEMA", 0, false},
    {"VALIDADE DO ORCAMENTO", 18, false},
    {"CONDICOES DE PAGAMENTO", 18, false},
    {"PRAZO DE ENTREGA", 18, false},
    {"OBSERVAÇOES", 0, false},
    {"AUMENTAR NA PINTURA", 0, true},
    {"AUMENTAR NA RECARGA", 0, true},
    {"AUMENTAR NO TESTE", 0, true},
    {"AUMENTAR NA INSPEÇAO", 0, true},
    {"AUMENTAREM NOVOS", 0, true},
    {"AUMENTAR EM LIVRES", 0, true},
    {"AUMENTAR A BASE DE TROCA", 0, true},
    {"AUMENTAR EM EXTRAS", 0, true},
};
static_assert(std::size(kColunas) == kTextosCobertura + kNumerosCobertura);

}  // namespace

std::span<const ColunaCobertura> colunascobertura() { return kColunas; }

}  // namespace registers
