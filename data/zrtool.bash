# bash completion for zrtool: its commands, each command's options, the optional rules of --opt, and the
# files each command reads (ship files for ships, ship files and rosters for fleet, ground forces for forces,
# vehicle files for vehicles, ground weapons files for weapons, JSON documents and then record files for
# import), folders always; after "--", files alone.

# The files and folders that begin with $1 and end in one of the extensions that follow, in any letter case.
_zrtool_files()
{
    local cur=$1 item lower extension
    shift
    local -a found=()
    while IFS= read -r item; do
        if [[ -d $item ]]; then
            found+=("$item")
            continue
        fi
        lower=${item,,}
        for extension in "$@"; do
            if [[ $lower == *"$extension" ]]; then
                found+=("$item")
                break
            fi
        done
    done < <(compgen -f -- "$cur")
    COMPREPLY+=("${found[@]}")
}

_zrtool()
{
    local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD - 1]}
    local commands="ships vehicles fleet forces weapons ulmethi import"
    COMPREPLY=()
    compopt -o filenames 2>/dev/null

    # The command: the first word that is not "--"; the operands given before this word; "--" before it.
    local command="" word i operands=0 ended=""
    for ((i = 1; i < COMP_CWORD; i++)); do
        word=${COMP_WORDS[i]}
        if [[ -z $ended && $word == -- ]]; then
            ended=yes
        elif [[ -z $command && ( -n $ended || $word != -* ) ]]; then
            command=$word
        elif [[ -n $ended || $word == - || $word != -* ]]; then
            [[ ${COMP_WORDS[i - 1]} == --opt ]] || operands=$((operands + 1))
        fi
    done

    if [[ -z $command ]]; then
        if [[ -z $ended && $cur == -* ]]; then
            COMPREPLY=($(compgen -W "--help --version --" -- "$cur"))
        else
            COMPREPLY=($(compgen -W "$commands" -- "$cur"))
        fi
        return
    fi

    # The optional rules: the last of a comma-separated list.
    if [[ -z $ended && $prev == --opt && ( $command == ships || $command == import ) ]]; then
        compopt +o filenames 2>/dev/null
        local given=${cur%"${cur##*,}"}
        COMPREPLY=($(compgen -P "$given" -W "beam xantor mass18 mass36 armor" -- "${cur##*,}"))
        [[ ${#COMPREPLY[@]} -eq 1 ]] && compopt -o nospace 2>/dev/null
        return
    fi

    if [[ -z $ended && $cur == -* ]]; then
        local options="--help --version --"
        case $command in
            ships) options+=" --xantor --opt --json --csv" ;;
            vehicles | weapons | ulmethi) options+=" --json --csv" ;;
            fleet | forces) options+=" --text --json --csv" ;; # --text: a roster's or a force's text
            import) options+=" --xantor --human --opt --skip-invalid --force" ;;
        esac
        compopt +o filenames 2>/dev/null
        COMPREPLY=($(compgen -W "$options" -- "$cur"))
        return
    fi

    case $command in
        ships) [[ $operands -eq 0 ]] && _zrtool_files "$cur" .zr2 .zr1 ;;
        fleet) [[ $operands -eq 0 ]] && _zrtool_files "$cur" .zr2 .zr1 .zrf ;; # then POS:COUNT
        forces) [[ $operands -eq 0 ]] && _zrtool_files "$cur" .tkf ;;
        vehicles) [[ $operands -eq 0 ]] && _zrtool_files "$cur" .tk2 ;;
        weapons) [[ $operands -eq 0 ]] && _zrtool_files "$cur" .dat ;;
        import)
            if [[ $operands -eq 0 ]]; then
                _zrtool_files "$cur" .json
            elif [[ $operands -eq 1 ]]; then
                _zrtool_files "$cur" .zr2 .zr1 .tk2
            fi
            ;;
    esac
}

complete -F _zrtool zrtool
