# Bash completion for the vantor command line: source this file, or install it as
# /usr/share/bash-completion/completions/vantor.

# The installation folder: the value of --install on the line, else the current folder.
_vantor_install() {
    local i
    for ((i = 1; i < ${#COMP_WORDS[@]} - 1; i++)); do
        case "${COMP_WORDS[i]}" in
        --install) echo "${COMP_WORDS[i + 1]}"; return ;;
        --install=*) echo "${COMP_WORDS[i]#--install=}"; return ;;
        esac
    done
    echo .
}

# The machines: the .MAC files of MAC/, without extension.
_vantor_machines() {
    local f
    for f in "$1"/[Mm][Aa][Cc]/*.[Mm][Aa][Cc]; do
        [ -f "$f" ] || continue
        f="${f##*/}"
        echo "${f%.*}"
    done
}

# The file of one of a machine's files, in any case: machine file, then the one a key names.
_vantor_file() {
    local dir="$1" name="$2" f
    for f in "$dir"/*; do
        [ "${f,,}" = "${dir,,}/${name,,}" ] && { echo "$f"; return; }
    done
}

# The names that begin the lines of a machine's three files, as far as they look like names.
_vantor_names() {
    local inst="$1" machine="$2" mac txt ini
    mac=$(_vantor_file "$(_vantor_file "$inst" MAC)" "$machine.MAC")
    [ -n "$mac" ] || return
    txt=$(tr -d '\r' <"$mac" | sed -n 's/^TXTPOST-PROCESSOR|\([^|'"'"' ]*\).*/\1/p' | head -n 1)
    [ -n "$txt" ] && [ "${txt#*.}" = "$txt" ] && txt="$txt.TXT"
    [ -n "$txt" ] && txt=$(_vantor_file "$inst" "$txt")
    [ -n "$txt" ] &&
        ini=$(tr -d '\r' <"$txt" | sed -n 's/^CUSTOMPAR|\([^|'"'"' ]*\).*/\1/p' | head -n 1)
    [ -n "$ini" ] && ini=$(_vantor_file "$inst" "$ini")
    awk -F'[|=]' '{ n = toupper($1); sub(/\r$/, "", n) } n ~ /^[A-Z0-9%_.-]+$/ { print n }' \
        "$mac" ${txt:+"$txt"} ${ini:+"$ini"} | sort -u
}

_vantor() {
    local cur="${COMP_WORDS[COMP_CWORD]}" prev="${COMP_WORDS[COMP_CWORD - 1]}"
    local commands="list get set check diff report help"
    if ((COMP_CWORD == 1)); then
        COMPREPLY=($(compgen -W "$commands --help --version --system-dir" -- "$cur"))
        return
    fi
    local command="${COMP_WORDS[1]}"
    case "$prev" in
    --install | --system-dir) COMPREPLY=($(compgen -d -- "$cur")); return ;;
    -o | --output) COMPREPLY=($(compgen -f -- "$cur")); return ;;
    --file) COMPREPLY=($(compgen -W "mac txt ini" -- "$cur")); return ;;
    --row) return ;;
    esac
    local options="--json --help"
    case "$command" in
    list) options+=" --install" ;;
    get) options+=" --install --file --row" ;;
    set) options+=" --install --file --row --dry-run --force" ;;
    check) options+=" --install --strict" ;;
    diff) options+=" --install --file --machines" ;;
    report) options+=" --install -o" ;;
    help) COMPREPLY=($(compgen -W "$commands" -- "$cur")); return ;;
    esac
    if [[ "$cur" == -* ]]; then
        COMPREPLY=($(compgen -W "$options" -- "$cur"))
        return
    fi
    # The words so far that are not options nor their values.
    local words=() i
    for ((i = 2; i < COMP_CWORD; i++)); do
        case "${COMP_WORDS[i]}" in
        --install | --file | --row | -o | --output) ((i++)) ;;
        -*) ;;
        *) words+=("${COMP_WORDS[i]}") ;;
        esac
    done
    local inst machines
    inst=$(_vantor_install)
    machines=$(_vantor_machines "$inst")
    case "$command" in
    check) COMPREPLY=($(compgen -W "$machines" -- "$cur")) ;;
    report) ((${#words[@]} == 0)) && COMPREPLY=($(compgen -W "$machines" -- "$cur")) ;;
    get | set)
        if ((${#words[@]} == 0)); then
            COMPREPLY=($(compgen -W "$machines" -- "$cur"))
        elif ((${#words[@]} == 1)); then
            COMPREPLY=($(compgen -W "$(_vantor_names "$inst" "${words[0]}")" -- "$cur"))
        fi
        ;;
    diff)
        if [[ " ${COMP_WORDS[*]} " == *" --machines "* ]]; then
            COMPREPLY=($(compgen -W "$machines" -- "$cur"))
        else
            COMPREPLY=($(compgen -f -- "$cur"))
        fi
        ;;
    esac
}
complete -F _vantor vantor
