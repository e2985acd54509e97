/*
 * Holds the whole main menu as one flat table and answers look-ups in it. The tree is not nested:
 * each row names its parent, and a row with an empty parent is a top menu. item_menu finds a row
 * by name, and caminho_menu repeats that look-up from parent to parent to list the way up to the
 * top. The headless report command searches the same table to learn which right and which mode
 * belong to a form, so a change in a row affects both the menu and the command line.
 */
#include "shell/menu_principal.h"

using namespace Qt::StringLiterals;

// Rows are filled by position, in this order: name, text, right position, parent, type, action,
// form, argument and shortcut. Every parent stands above its children, so a reader going downwards
// has met the parent already. The right positions run in blocks (1 to 13, 21 to 34, 41 to 43, 61
// to 77, 101 to 120, and 141), none used twice; 0 means the row has none. Users' stored rights go
// by these numbers, so renumbering a row would give its command to other users. For Acao::Ajuda
// the form column holds a help page, such as index.html.
const QList<ItemMenu>& itens_menu_principal()
{
    using Tipo = ItemMenu::Tipo;
    using Acao = ItemMenu::Acao;
    // "&Help" is a top menu too, but always enabled; the main form tells it apart by name.
    static const QList<ItemMenu> itens = {
        {u"menu100"_s, u"&Cadastro"_s, 0, u""_s, Tipo::Topo, Acao::Nenhuma, u""_s, QVariant(), QKeySequence()},
        {u"menu_A"_s, u"Linhas"_s, 0, u"menu100"_s, Tipo::Submenu, Acao::Nenhuma, u""_s, QVariant(), QKeySequence()},
        {u"menu101"_s, u"Cadastro de Linhas"_s, 1, u"menu_A"_s, Tipo::Comando, Acao::AbreFormulario, u"cad_linhas"_s, QVariant(), QKeySequence()},
        {u"menu102"_s, u"Agrupadores de Linhas"_s, 2, u"menu_A"_s, Tipo::Comando, Acao::AbreFormulario, u"cad_ag_linhas"_s, QVariant(), QKeySequence()},
        {u"MENU_B"_s, u"Seções"_s, 0, u"menu100"_s, Tipo::Submenu, Acao::Nenhuma, u""_s, QVariant(), QKeySequence()},
        {u"menu103"_s, u"Cadastro de Seções"_s, 3, u"MENU_B"_s, Tipo::Comando, Acao::AbreFormulario, u"cad_secoes"_s, QVariant(), QKeySequence()},
        {u"menu104"_s, u"Agrupadores de Seções"_s, 4, u"MENU_B"_s, Tipo::Comando, Acao::AbreFormulario, u"cad_ag_secoes"_s, QVariant(), QKeySequence()},
        {u"menu105"_s, u"Associação Linha x Seção"_s, 5, u"MENU_B"_s, Tipo::Comando, Acao::AbreFormulario, u"ass_linha_secao"_s, QVariant(), QKeySequence()},
        {u""_s, u""_s, 0, u"menu100"_s, Tipo::Separador, Acao::Nenhuma, u""_s, QVariant(), QKeySequence()},
        {u"menu106"_s, u"Bilheterias e Agências"_s, 6, u"menu100"_s, Tipo::Comando, Acao::AbreFormulario, u"cad_agentes"_s, QVariant(), QKeySequence()},
        {u"menu107"_s, u"Funcionários"_s, 7, u"menu100"_s, Tipo::Comando, Acao::AbreFormulario, u"cad_funcionarios"_s, QVariant(), QKeySequence()},
        {u"menu108"_s, u"Quadro de Horários (Escala)"_s, 8, u"menu100"_s, Tipo::Comando, Acao::AbreFormulario, u"cad_horarios"_s, QVariant(), QKeySequence()},
        {u"menu109"_s, u"Talões de Passagem"_s, 9, u"menu100"_s, Tipo::Comando, Acao::AbreFormulario, u"cad_taloes"_s, QVariant(), QKeySequence()},
        {u"menu110"_s, u"Feriados"_s, 10, u"menu100"_s, Tipo::Comando, Acao::AbreFormulario, u"cad_feriados"_s, QVariant(), QKeySequence()},
        {u"menu111"_s, u"Localidades"_s, 11, u"menu100"_s, Tipo::Comando, Acao::AbreFormulario, u"cad_localidades"_s, QVariant(), QKeySequence()},
        {u"menu112"_s, u"Tipos de Pagamento"_s, 12, u"menu100"_s, Tipo::Comando, Acao::AbreFormulario, u"cad_tipos"_s, QVariant(), QKeySequence()},
        {u"menu113"_s, u"Parâmetros"_s, 13, u"menu100"_s, Tipo::Comando, Acao::AbreFormulario, u"cad_parametros"_s, QVariant(), QKeySequence()},
        {u""_s, u""_s, 0, u"menu100"_s, Tipo::Separador, Acao::Nenhuma, u""_s, QVariant(), QKeySequence()},
        {u"rocadeSenha1"_s, u"Troca de Senha"_s, 0, u"menu100"_s, Tipo::Comando, Acao::AbreFormulario, u"troca_senha"_s, QVariant(), QKeySequence()},
        {u"EfetuarLogOff1"_s, u"Efetuar LogOff"_s, 0, u"menu100"_s, Tipo::Comando, Acao::LogOff, u""_s, QVariant(), QKeySequence()},
        {u""_s, u""_s, 0, u"menu100"_s, Tipo::Separador, Acao::Nenhuma, u""_s, QVariant(), QKeySequence()},
        {u"menu199"_s, u"Fim"_s, 0, u"menu100"_s, Tipo::Comando, Acao::Fim, u""_s, QVariant(), QKeySequence(Qt::Key_F10)},
        {u"menu200"_s, u"&Digitação"_s, 0, u""_s, Tipo::Topo, Acao::Nenhuma, u""_s, QVariant(), QKeySequence()},
        {u"menu201"_s, u"Mapas de Viagens"_s, 21, u"menu200"_s, Tipo::Comando, Acao::AbreFormulario, u"dig_mapas2"_s, QVariant(), QKeySequence()},
        {u"menu202"_s, u"Vendas (Agências)"_s, 22, u"menu200"_s, Tipo::Comando, Acao::Nenhuma, u""_s, QVariant(), QKeySequence()},
        {u"menuC"_s, u"Talões de Passagem"_s, 0, u"menu200"_s, Tipo::Submenu, Acao::Nenhuma, u""_s, QVariant(), QKeySequence()},
        {u"menu203"_s, u"Entradas de Talões em Estoque"_s, 23, u"menuC"_s, Tipo::Comando, Acao::AbreFormulario, u"dig_entradas"_s, QVariant(), QKeySequence()},
        {u"menu204"_s, u"Transferência de Talões"_s, 24, u"menuC"_s, Tipo::Comando, Acao::AbreFormulario, u"dig_transferencias"_s, QVariant(), QKeySequence()},
        {u"menu205"_s, u"Movimentação de Bilhetes de Passagem"_s, 25, u"menuC"_s, Tipo::Comando, Acao::AbreFormulario, u"dig_baixa"_s, QVariant(), QKeySequence()},
        {u"menu206"_s, u"Requerimento de Pré-Impresso"_s, 26, u"menuC"_s, Tipo::Comando, Acao::AbreFormulario, u"cad_requerimento"_s, QVariant(), QKeySequence()},
        {u"menu207"_s, u"Baixa Talão 2"_s, 27, u"menuC"_s, Tipo::Comando, Acao::AbreFormulario, u"dig_TalaoAgencia"_s, QVariant(), QKeySequence()},
        {u"menu208"_s, u"Criar nova Vigência de Tarifas"_s, 28, u"menu200"_s, Tipo::Comando, Acao::AbreFormulario, u"vig_tarifas"_s, QVariant(), QKeySequence()},
        {u"menu209"_s, u"Resumo Diário de Bilheteria"_s, 29, u"menu200"_s, Tipo::Comando, Acao::AbreFormulario, u"dig_bilheteria"_s, QVariant(), QKeySequence()},
        {u"menu210"_s, u"Resumo de Caixa"_s, 30, u"menu200"_s, Tipo::Comando, Acao::AbreFormulario, u"dig_caixa"_s, QVariant(), QKeySequence()},
        {u"menu211"_s, u"Digitação de Passageiros Observados"_s, 31, u"menu200"_s, Tipo::Comando, Acao::AbreFormulario, u"dig_filmagem2"_s, QVariant(), QKeySequence()},
        {u"menu212"_s, u"Posição do Caixa"_s, 32, u"menu200"_s, Tipo::Comando, Acao::AbreFormulario, u"dig_PosicaoCaixa"_s, QVariant(), QKeySequence(Qt::Key_F7)},
        {u"menu213"_s, u"Embarque"_s, 33, u"menu200"_s, Tipo::Comando, Acao::AbreFormulario, u"dig_embarque"_s, QVariant(), QKeySequence()},
        {u"menu214"_s, u"Vendas (Individual por Bilheteiro)"_s, 34, u"menu200"_s, Tipo::Comando, Acao::AbreFormulario, u"dig_vendas_individual"_s, QVariant(), QKeySequence()},
        {u"menu300"_s, u"&Processamentos"_s, 0, u""_s, Tipo::Topo, Acao::Nenhuma, u""_s, QVariant(), QKeySequence()},
        {u"menu301"_s, u"Importação SRVP (Movimento de Vendas)"_s, 41, u"menu300"_s, Tipo::Comando, Acao::AbreFormulario, u"pro_srvp"_s, QVariant(), QKeySequence()},
        {u"menu302"_s, u"Exportação para Contabilidade"_s, 42, u"menu300"_s, Tipo::Comando, Acao::Nenhuma, u""_s, QVariant(), QKeySequence()},
        {u"menu303"_s, u"Conferências"_s, 43, u"menu300"_s, Tipo::Comando, Acao::Nenhuma, u""_s, QVariant(), QKeySequence()},
        {u"InformarSituaodoMapa1"_s, u"Informar Situação do Mapa"_s, 0, u"menu300"_s, Tipo::Comando, Acao::AbreFormulario, u"pro_InformarSituacaoMapa"_s, QVariant(), QKeySequence()},
        {u"menu400"_s, u"Consultas"_s, 0, u""_s, Tipo::Topo, Acao::Nenhuma, u""_s, QVariant(), QKeySequence()},
        {u"Cadastro3"_s, u"Cadastro"_s, 0, u"menu400"_s, Tipo::Submenu, Acao::Nenhuma, u""_s, QVariant(), QKeySequence()},
        {u"menu401"_s, u"Linhas"_s, 61, u"Cadastro3"_s, Tipo::Comando, Acao::AbreConsulta, u"con_linhas"_s, QVariant(), QKeySequence()},
        {u"menu402"_s, u"Agrupadores de Linhas"_s, 62, u"Cadastro3"_s, Tipo::Comando, Acao::AbreConsulta, u"con_ag_linhas"_s, QVariant(), QKeySequence()},
        {u"menu403"_s, u"Seções"_s, 63, u"Cadastro3"_s, Tipo::Comando, Acao::AbreConsulta, u"con_secoes"_s, QVariant(), QKeySequence()},
        {u"menu404"_s, u"Agrupadores de Seções"_s, 64, u"Cadastro3"_s, Tipo::Comando, Acao::AbreConsulta, u"con_ag_secoes"_s, QVariant(), QKeySequence()},
        {u"menu405"_s, u"Associação Linha x Seção"_s, 65, u"Cadastro3"_s, Tipo::Comando, Acao::AbreConsulta, u"con_ass_linha_secao"_s, QVariant(), QKeySequence()},
        {u"menu406"_s, u"Bilheterias e Agências"_s, 66, u"Cadastro3"_s, Tipo::Comando, Acao::AbreConsulta, u"con_agentes"_s, QVariant(QStringLiteral("tipo")), QKeySequence()},
        {u"menu407"_s, u"Funcionários"_s, 67, u"Cadastro3"_s, Tipo::Comando, Acao::AbreConsulta, u"con_funcionarios"_s, QVariant(), QKeySequence()},
        {u"menu408"_s, u"Quadro de Horários (Escala)"_s, 68, u"Cadastro3"_s, Tipo::Comando, Acao::AbreConsulta, u"con_horarios"_s, QVariant(), QKeySequence()},
        {u"menu409"_s, u"Talões de Passagem"_s, 69, u"Cadastro3"_s, Tipo::Comando, Acao::AbreConsulta, u"con_taloes"_s, QVariant(), QKeySequence()},
        {u"menu410"_s, u"Feriados"_s, 70, u"Cadastro3"_s, Tipo::Comando, Acao::AbreConsulta, u"con_feriados"_s, QVariant(), QKeySequence()},
        {u"menu411"_s, u"Localidades"_s, 71, u"Cadastro3"_s, Tipo::Comando, Acao::AbreConsulta, u"con_localidades"_s, QVariant(), QKeySequence()},
        {u"menu412"_s, u"Veículos"_s, 72, u"Cadastro3"_s, Tipo::Comando, Acao::AbreConsulta, u"con_carro"_s, QVariant(), QKeySequence()},
        {u"Mensal3"_s, u"Movimentação"_s, 0, u"menu400"_s, Tipo::Submenu, Acao::Nenhuma, u""_s, QVariant(), QKeySequence()},
        {u"menu413"_s, u"Entradas de Talões em Estoque"_s, 73, u"Mensal3"_s, Tipo::Comando, Acao::AbreConsulta, u"con_entradas"_s, QVariant(), QKeySequence()},
        {u"menu414"_s, u"Transferência de Talões de Passagem"_s, 74, u"Mensal3"_s, Tipo::Comando, Acao::AbreConsulta, u"con_transferencias"_s, QVariant(), QKeySequence()},
        {u"menu415"_s, u"Situação dos Talões de Passagem"_s, 75, u"Mensal3"_s, Tipo::Comando, Acao::AbreConsulta, u"con_situacoes"_s, QVariant(), QKeySequence()},
        {u"menu416"_s, u"Tempo de Permanência de Talões"_s, 76, u"Mensal3"_s, Tipo::Comando, Acao::AbreConsulta, u"con_tempo"_s, QVariant(), QKeySequence()},
        {u"menu417"_s, u"Gráfico"_s, 77, u"menu400"_s, Tipo::Comando, Acao::Nenhuma, u""_s, QVariant(), QKeySequence()},
        {u"menu500"_s, u"&Relatórios"_s, 0, u""_s, Tipo::Topo, Acao::Nenhuma, u""_s, QVariant(), QKeySequence()},
        {u"Cadastro2"_s, u"Cadastro"_s, 0, u"menu500"_s, Tipo::Submenu, Acao::Nenhuma, u""_s, QVariant(), QKeySequence()},
        {u"menu501"_s, u"Linhas"_s, 101, u"Cadastro2"_s, Tipo::Comando, Acao::Nenhuma, u""_s, QVariant(), QKeySequence()},
        {u"menu502"_s, u"Agrupadores de Linhas"_s, 102, u"Cadastro2"_s, Tipo::Comando, Acao::Nenhuma, u""_s, QVariant(), QKeySequence()},
        {u"menu503"_s, u"Seções"_s, 103, u"Cadastro2"_s, Tipo::Comando, Acao::Nenhuma, u""_s, QVariant(), QKeySequence()},
        {u"menu504"_s, u"Agrupadores de Seções"_s, 104, u"Cadastro2"_s, Tipo::Comando, Acao::Nenhuma, u""_s, QVariant(), QKeySequence()},
        {u"menu505"_s, u"Bilheterias e Agências"_s, 105, u"Cadastro2"_s, Tipo::Comando, Acao::Nenhuma, u""_s, QVariant(), QKeySequence()},
        {u"menu506"_s, u"Quadro de Horários (Escala)"_s, 106, u"Cadastro2"_s, Tipo::Submenu, Acao::Nenhuma, u""_s, QVariant(), QKeySequence()},
        {u"QuadrodeHorriosEscala1"_s, u"Quadro de Horários (Escala) - Por Linha"_s, 0, u"menu506"_s, Tipo::Comando, Acao::AbreFormulario, u"rel_horarios"_s, QVariant(), QKeySequence()},
        {u"QuadrodeHorriosEscalaPorCarro1"_s, u"Quadro de Horários (Escala) - Por Carro"_s, 0, u"menu506"_s, Tipo::Comando, Acao::AbreFormulario, u"rel_horarios2"_s, QVariant(), QKeySequence()},
        {u"menu507"_s, u"Talões de Passagem"_s, 107, u"Cadastro2"_s, Tipo::Comando, Acao::Nenhuma, u""_s, QVariant(), QKeySequence()},
        {u"menu508"_s, u"Veículos"_s, 108, u"Cadastro2"_s, Tipo::Comando, Acao::Nenhuma, u""_s, QVariant(), QKeySequence()},
        {u"menu509"_s, u"Funcionários"_s, 109, u"Cadastro2"_s, Tipo::Comando, Acao::Nenhuma, u""_s, QVariant(), QKeySequence()},
        {u"Mensal1"_s, u"Movimentação"_s, 0, u"menu500"_s, Tipo::Submenu, Acao::Nenhuma, u""_s, QVariant(), QKeySequence()},
        {u"menu510"_s, u"Entradas de Talões em Estoque"_s, 110, u"Mensal1"_s, Tipo::Comando, Acao::AbreFormulario, u"rel_entradas"_s, QVariant(), QKeySequence()},
        {u"menu511"_s, u"Transferência de Talões de Passagem"_s, 111, u"Mensal1"_s, Tipo::Comando, Acao::AbreFormulario, u"rel_transferencias"_s, QVariant(), QKeySequence()},
        {u"menu512"_s, u"Situação dos Talões de Passagem"_s, 112, u"Mensal1"_s, Tipo::Comando, Acao::AbreFormulario, u"rel_situacoes"_s, QVariant(), QKeySequence()},
        {u"menu513"_s, u"Tempo de Permanência de Talões"_s, 113, u"Mensal1"_s, Tipo::Comando, Acao::AbreFormulario, u"rel_tempo"_s, QVariant(), QKeySequence()},
        {u"Embarque2"_s, u"Embarque"_s, 0, u"Mensal1"_s, Tipo::Comando, Acao::AbreFormulario, u"rec_embarque"_s, QVariant(), QKeySequence()},
        {u"menu514"_s, u"Passageiros Transportados por Viagem"_s, 114, u"Mensal1"_s, Tipo::Comando, Acao::AbreFormulario, u"rel_passag_viagem"_s, QVariant(), QKeySequence()},
        {u"menu515"_s, u"Demonstrativo Passageiros e Receita por Linha e Seção"_s, 115, u"Mensal1"_s, Tipo::Comando, Acao::AbreFormulario, u"rel_demonstra"_s, QVariant(), QKeySequence()},
        {u"menu516"_s, u"Mapas de Viagem Ausentes"_s, 116, u"Mensal1"_s, Tipo::Comando, Acao::AbreFormulario, u"rel_ausentes"_s, QVariant(), QKeySequence()},
        {u"SituaodoMapadeViagens1"_s, u"Situação dos Mapas de Viagem"_s, 0, u"Mensal1"_s, Tipo::Comando, Acao::AbreFormulario, u"rel_SituacaoMapa"_s, QVariant(), QKeySequence()},
        {u"menu517"_s, u"Demonstrativo de Utilização de Talões de Passagem (Falha de Sequência)"_s, 117, u"Mensal1"_s, Tipo::Comando, Acao::AbreFormulario, u"rel_sequencia"_s, QVariant(), QKeySequence()},
        {u"menu518"_s, u"Comissão de Motorista"_s, 118, u"Mensal1"_s, Tipo::Comando, Acao::AbreFormulario, u"comissao_a"_s, QVariant(), QKeySequence()},
        {u"menu519"_s, u"Resumo Mensal da Receita"_s, 119, u"Mensal1"_s, Tipo::Comando, Acao::AbreFormulario, u"rel_resumo"_s, QVariant(), QKeySequence()},
        {u"menu520"_s, u"Demonstrativo de Viagens por Linha"_s, 120, u"Mensal1"_s, Tipo::Comando, Acao::AbreFormulario, u"rel_viagens"_s, QVariant(), QKeySequence()},
        {u"menu521"_s, u"Comparativo Viagens, Passageiros e Receita"_s, 0, u"Mensal1"_s, Tipo::Comando, Acao::AbreFormulario, u"rel_comparativo"_s, QVariant(), QKeySequence()},
        {u"menu522"_s, u"Comparativo de Passageiros Transportados"_s, 0, u"Mensal1"_s, Tipo::Comando, Acao::AbreFormulario, u"rel_comparativo_passageiros"_s, QVariant(), QKeySequence()},
        {u"menu523"_s, u"Demonstrativo de Passageiros por Horário"_s, 0, u"Mensal1"_s, Tipo::Comando, Acao::AbreFormulario, u"rel_passageiros"_s, QVariant(), QKeySequence()},
        {u"Gratuidade1"_s, u"Gratuidade"_s, 0, u"Mensal1"_s, Tipo::Comando, Acao::AbreFormulario, u"rel_Gratuidade"_s, QVariant(), QKeySequence()},
        {u"M1"_s, u"Movimentação Financeira por período"_s, 0, u"Mensal1"_s, Tipo::Comando, Acao::AbreFormulario, u"rel_mov_financeiro"_s, QVariant(), QKeySequence()},
        {u"CartodeCrditoDbitoporAgnciaConsolidado1"_s, u"Cartão de Crédito/Débito e Vale Transporte por Agência (Consolidado)"_s, 0, u"Mensal1"_s, Tipo::Comando, Acao::AbreFormulario, u"rel_cartoes"_s, QVariant(), QKeySequence()},
        {u"ResumoDiriodasBilheterias1"_s, u"Resumo Diário das Bilheterias"_s, 0, u"Mensal1"_s, Tipo::Comando, Acao::AbreFormulario, u"rel_resumo_g"_s, QVariant(), QKeySequence()},
        {u"ComparaodePassageirosObservados1"_s, u"Comparativo entre Mapa de Viagem e Passageiros Observados"_s, 0, u"Mensal1"_s, Tipo::Comando, Acao::AbreFormulario, u"rel_passag_obs"_s, QVariant(), QKeySequence()},
        {u"FechamentodeCaixaporBilheteiro1"_s, u"Fechamento de Caixa por Bilheteiro"_s, 0, u"Mensal1"_s, Tipo::Comando, Acao::AbreFormulario, u"rel_bilheteiro"_s, QVariant(), QKeySequence()},
        {u"FrequnciaGPS1"_s, u"Frequência (GPS)"_s, 0, u"Mensal1"_s, Tipo::Comando, Acao::AbreFormulario, u"rec_FrequenciaGPS"_s, QVariant(), QKeySequence()},
        {u"mnuSaidaCaixaBilheteria"_s, u"Saída do Caixa (Bilheteria)"_s, 0, u"Mensal1"_s, Tipo::Comando, Acao::AbreFormulario, u"rec_SaidaCaixaBilheteria"_s, QVariant(0), QKeySequence()},
        {u"mnuReceitasEventuaisBilheteria"_s, u"Receitas Eventuais (Bilheteria)"_s, 0, u"Mensal1"_s, Tipo::Comando, Acao::AbreFormulario, u"rec_SaidaCaixaBilheteria"_s, QVariant(1), QKeySequence()},
        {u"T1"_s, u"Taxa de Embarque (Demonstrativo)"_s, 0, u"Mensal1"_s, Tipo::Comando, Acao::AbreFormulario, u"rel_taxa"_s, QVariant(), QKeySequence()},
        {u"menu600"_s, u"&Auxiliares"_s, 0, u""_s, Tipo::Topo, Acao::Nenhuma, u""_s, QVariant(), QKeySequence()},
        {u"menu601"_s, u"Diferença de Caixa Apurada por Bilheteiro"_s, 141, u"menu600"_s, Tipo::Comando, Acao::AbreFormulario, u"rel_dif_bilheteiro"_s, QVariant(), QKeySequence()},
        {u"Help1"_s, u"&Help"_s, 0, u""_s, Tipo::Topo, Acao::Nenhuma, u""_s, QVariant(), QKeySequence()},
        {u"Contedo1"_s, u"Conteúdo"_s, 0, u"Help1"_s, Tipo::Comando, Acao::Ajuda, u"index.html"_s, QVariant(), QKeySequence()},
        {u"ComoUsaroHelp1"_s, u"Como Usar o Help"_s, 0, u"Help1"_s, Tipo::Comando, Acao::Ajuda, u"como_usar.html"_s, QVariant(), QKeySequence()},
        {u""_s, u""_s, 0, u"Help1"_s, Tipo::Separador, Acao::Nenhuma, u""_s, QVariant(), QKeySequence()},
        {u"VerificaodeTabelasendices1"_s, u"Verificação de Tabelas e Índices"_s, 0, u"Help1"_s, Tipo::Comando, Acao::AbreFormulario, u"check_tables"_s, QVariant(), QKeySequence()},
        {u"VerificarAtualizao1"_s, u"Verificar Atualização"_s, 0, u"Help1"_s, Tipo::Comando, Acao::Atualizacao, u""_s, QVariant(), QKeySequence()},
        {u""_s, u""_s, 0, u"Help1"_s, Tipo::Separador, Acao::Nenhuma, u""_s, QVariant(), QKeySequence()},
        {u"Sobre1"_s, u"Sobre..."_s, 0, u"Help1"_s, Tipo::Comando, Acao::AbreFormulario, u"AboutBox"_s, QVariant(), QKeySequence()},
    };
    // The list is a static const local: it is built at the first call and never changed
    // afterwards, so every caller gets the same rows. That is what lets item_menu hand out
    // pointers into it and lets others keep references; a list built at each call would leave them
    // dangling. The order of rows matters too, because searches by form take the first match: of
    // the two rows for rec_SaidaCaixaBilheteria, the one with argument 0 must stay above the one
    // with argument 1 to remain the default mode.
    return itens;
}

// Finds a row by its name and not by its text, because texts repeat: "Linhas" is the text of
// menu_A, menu401 and menu501. The comparison minds upper and lower case, so "menu_A" and "MENU_B"
// must be written just as in the table, odd spellings such as "rocadeSenha1" included. The result
// points into the shared table: the caller must not delete it, and must test it for null before
// use.
const ItemMenu* item_menu(const QString& nome)
{
    // This guard also ends the climb in caminho_menu. A top menu has an empty parent; without the
    // guard, the search for "" would find the first separator, whose parent is menu100, then
    // menu100 itself, then "" again, and the loop would never finish.
    if (nome.isEmpty()) return nullptr;  // separators have no name
    // A plain scan from the top, which is enough for a table of this size. The loop variable has
    // to be a reference: its address is returned, and with a copy the pointer would refer to an
    // object that is gone when the function ends. If two rows had the same name, the lower one
    // could not be reached through here.
    for (const ItemMenu& i : itens_menu_principal())
        if (i.nome == nome) return &i;
    // An unknown name is an ordinary answer, not an error: nothing is reported, so a misspelt name
    // shows up only as a null pointer at the caller.
    return nullptr;
}

// Lists the names from the item itself up to its top menu, the item first. For "menu101" the
// result is menu101, menu_A, menu100; for "menu199", which hangs directly from a top menu, it is
// menu199, menu100; for "QuadrodeHorriosEscala1" it has four names: the item, menu506, Cadastro2
// and menu500. A caller that needs the order from the top downwards has to read the list
// backwards.
QStringList caminho_menu(const QString& nome)
{
    QStringList caminho;
    // Each turn adds the current name and then looks up its parent. With "menu203" the steps are
    // menu203, menuC and menu200, whose parent is empty, so item_menu returns null and the loop
    // stops. A parent name that is not in the table stops it in the same way, giving a shorter
    // path and no warning. The loop has no other limit, so the parents in the table must not form
    // a circle.
    for (const ItemMenu* i = item_menu(nome); i; i = item_menu(i->pai)) caminho << i->nome;
    // The list is empty when the name is empty or unknown, since the loop body then never runs;
    // for a name that is found it holds at least that name, and a top menu gives just itself.
    return caminho;
}
