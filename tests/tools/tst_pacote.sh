#!/usr/bin/env bash
# The Debian package of a build tree, made by CPack as scripts/package makes it (gzip instead of
# xz, to be quick) and looked at without installing it: the files a site needs are in it and
# nothing outside /usr (the site's configuration and database are never the package's, so removing
# it leaves them), no maintainer script, a valid desktop entry whose command and icon are in the
# package, the control fields; then the installed layout run from the unpacked tree: the program
# finds the user's configuration folder and the database named there relative to it.
# Usage: tst_pacote.sh <build tree> <source tree> <version>
set -euo pipefail

build=$1 source=$2 versao=$3
tmp=$(mktemp -d /tmp/tst_pacote.XXXXXX)
trap 'rm -rf "$tmp"' EXIT
falhas=0
falha() { echo "FALHA: $*" >&2; falhas=$((falhas + 1)); }

cpack --config "$build/CPackConfig.cmake" -G DEB -B "$tmp/saida" -D CPACK_DEBIAN_COMPRESSION_TYPE=gzip >"$tmp/cpack.log" 2>&1 \
    || { cat "$tmp/cpack.log" >&2; exit 1; }
debs=("$tmp"/saida/*.deb)
[[ ${#debs[@]} -eq 1 && -f ${debs[0]} ]] || { echo "FALHA: nenhum .deb em $tmp/saida" >&2; exit 1; }
deb=${debs[0]}
arquitetura=$(dpkg --print-architecture)
[[ $(basename "$deb") == "bilheteria_${versao}_${arquitetura}.deb" ]] || falha "nome do pacote: $(basename "$deb")"

# Files: the program and the tools, executable; the desktop entry, icons and sample configuration;
# every help page of the source tree.
dpkg-deb -c "$deb" | awk '{ print $1, $6 }' | sed 's|^\(\S*\) \./|\1 /|' >"$tmp/lista"
modo() { awk -v f="$1" '$2 == f { print $1 }' "$tmp/lista"; }
for programa in bilheteria bilheteria-cria-banco bilheteria-demo bilheteria-migra bilheteria-senha-integracao; do
    [[ $(modo "/usr/bin/$programa") == -rwxr-xr-x ]] || falha "/usr/bin/$programa ausente ou não executável"
done
esperados=(
    /usr/share/applications/bilheteria.desktop
    /usr/share/icons/hicolor/scalable/apps/bilheteria.svg
    /usr/share/icons/hicolor/48x48/apps/bilheteria.png
    /usr/share/icons/hicolor/128x128/apps/bilheteria.png
    /usr/share/doc/bilheteria/examples/bilheteria.INI
)
if [[ -d $source/help ]]; then
    while IFS= read -r pagina; do esperados+=("/usr/share/bilheteria/help/${pagina#"$source"/help/}"); done \
        < <(find "$source/help" -type f)
fi
for f in "${esperados[@]}"; do [[ -n $(modo "$f") ]] || falha "$f ausente do pacote"; done
fora=$(awk '$2 !~ "^/usr/" && $2 != "/" && $2 != "/usr/" { print $2 }' "$tmp/lista")
[[ -z $fora ]] || falha "arquivos fora de /usr (seriam do pacote e sairiam com ele): $fora"

# Control: the fields, dependencies on the Qt runtime and the SQL drivers, no maintainer script
# and no configuration file of the package's own.
campo() { dpkg-deb -f "$deb" "$1"; }
[[ $(campo Package) == bilheteria ]] || falha "Package: $(campo Package)"
[[ $(campo Version) == "$versao" ]] || falha "Version: $(campo Version)"
[[ $(campo Architecture) == "$arquitetura" ]] || falha "Architecture: $(campo Architecture)"
[[ -n $(campo Maintainer) && -n $(campo Description) ]] || falha "Maintainer ou Description vazios"
depende=$(campo Depends)
for d in libqt6core6 libqt6widgets6 libqt6sql6 libqt6printsupport6 libqt6sql6-sqlite libqt6sql6-psql fonts-dejavu-core; do
    [[ ",$depende," =~ [,\ ]$d[\ ,\(] ]] || falha "Depends sem $d: $depende"
done
[[ $(campo Recommends) == *libqt6sql6-ibase* ]] || falha "Recommends sem libqt6sql6-ibase"
dpkg-deb -e "$deb" "$tmp/controle"
extras=$(cd "$tmp/controle" && ls | grep -vx -e control -e md5sums || true)
[[ -z $extras ]] || falha "o pacote traz scripts ou arquivos de configuração: $extras"

# The desktop entry: valid, its command and icon in the package.
dpkg-deb -x "$deb" "$tmp/raiz"
entrada=$tmp/raiz/usr/share/applications/bilheteria.desktop
desktop-file-validate "$entrada" || falha "desktop-file-validate recusou a entrada"
comando=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$entrada")
[[ -x $tmp/raiz/usr/bin/$comando ]] || falha "Exec=$comando não está em /usr/bin"
icone=$(sed -n 's/^Icon=//p' "$entrada")
grep -q '<svg' "$tmp/raiz/usr/share/icons/hicolor/scalable/apps/$icone.svg" || falha "ícone $icone.svg não é SVG"
for tamanho in 48 128; do
    file "$tmp/raiz/usr/share/icons/hicolor/${tamanho}x${tamanho}/apps/$icone.png" | grep -q "PNG image data, $tamanho x $tamanho" \
        || falha "ícone de ${tamanho}x${tamanho} não é um PNG desse tamanho"
done

# The installed layout: the executable in a bin folder reads the user's configuration folder
# (XDG_CONFIG_HOME) before the workstation's, and a relative database file lives beside that
# configuration. Without one it names the workstation's file (when that does not exist here).
export QT_QPA_PLATFORM=offscreen XDG_CONFIG_HOME=$tmp/config BILHETERIA_SENHA=errada
relatorio=(--report rel_resumo --empresa 001 --usuario ADMIN --set dat1=01/03/2025 --set dat2=31/03/2025 --csv "$tmp/r.csv")
if [[ ! -e /etc/bilheteria/bilheteria.INI ]]; then
    status=0
    "$tmp/raiz/usr/bin/bilheteria" "${relatorio[@]}" </dev/null >"$tmp/sem.out" 2>&1 || status=$?
    [[ $status -eq 1 ]] && grep -q "/etc/bilheteria/bilheteria.INI" "$tmp/sem.out" \
        || falha "sem configuração: status $status, $(cat "$tmp/sem.out")"
fi
mkdir -p "$XDG_CONFIG_HOME/bilheteria"
printf '[DataBase]\nProtocolo=sqlite\nBanco_de_Dados=bilheteria.db\n' >"$XDG_CONFIG_HOME/bilheteria/bilheteria.INI"
"$tmp/raiz/usr/bin/bilheteria-cria-banco" "$XDG_CONFIG_HOME/bilheteria/bilheteria.INI" >/dev/null \
    || falha "bilheteria-cria-banco do pacote falhou"
[[ -f $XDG_CONFIG_HOME/bilheteria/bilheteria.db ]] || falha "o banco não foi criado ao lado da configuração"
status=0
"$tmp/raiz/usr/bin/bilheteria" "${relatorio[@]}" </dev/null >"$tmp/com.out" 2>&1 || status=$?
# 77: the configuration was found and the database opened; the login (no such user) was refused.
[[ $status -eq 77 ]] || falha "com a configuração do usuário: status $status, $(cat "$tmp/com.out")"

if ((falhas > 0)); then exit 1; fi
echo "pacote $(basename "$deb"): $(wc -l <"$tmp/lista") entradas conferidas"
