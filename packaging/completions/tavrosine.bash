# bash completion for tavrosine                           -*- shell-script -*-
# Options are completed in lower case (the program takes any case); options that take a
# value end in "=", and the keywords of a keyword option are completed after it.

_tavrosine()
{
    local cur prev words cword split
    _init_completion -s || return

    # After "--" every word is an input, even one beginning with "-".
    local i
    for ((i = 1; i < cword; i++)); do
        if [[ ${words[i]} == -- ]]; then
            _filedir '@(dds|txt|lst)'
            return
        fi
    done

    # Short options take their value as the next word.
    case $prev in
        -[iI])
            _filedir '@(dds|txt|lst)'
            return
            ;;
        -[oO])
            _filedir -d
            return
            ;;
        -[cC])
            COMPREPLY=($(compgen -W 'jpg' -- "$cur"))
            return
            ;;
        -T)
            # Only as the first parameter: the folder the screenshots go to.
            ((cword == 2)) && _filedir -d
            return
            ;;
    esac

    # Long options take their value after "=", which _init_completion -s splits off.
    if [[ $split == true ]]; then
        local values
        case ${prev,,} in
            --input)
                _filedir '@(dds|txt|lst)'
                return
                ;;
            --output)
                _filedir -d
                return
                ;;
            --profile | --wm-image | --report)
                _filedir
                return
                ;;
            --conversion)
                values="jpg" ;;
            --dds-load-as)
                values="auto bgra rgba" ;;
            --dds-alpha)
                values="ignore flatten separate only" ;;
            --dds-layers)
                values="first all cross" ;;
            --dds-hdr)
                values="clamp tonemap" ;;
            --dds-normal-z)
                values="rebuild zero" ;;
            --gif-frame-loading|--ico-frame-loading|--tiff-frame-loading)
                values="all first middle last random" ;;
            --raw-load-as)
                values="auto 8 16 24 48hs 48" ;;
            --raw-tone-mapping)
                values="none linear al drr gd" ;;
            --bmp-compression|--exr-compression|--png-compression|--tga-compression|--tiff-compression)
                values="none rle zip piz pxr24 b44 zlib1 zlib6 zlib9 ccittfax3 ccittfax4 packbits deflate adobedeflate lzw jpeg logluv" ;;
            --bmp-color-table)
                values="auto exact" ;;
            --jpg-chroma)
                values="none low medium high" ;;
            --jpg-save-as)
                values="standard simple optimized progressive" ;;
            --tiff-color-model)
                values="rgb cmyk lab" ;;
            --rotation-type)
                values="simple advanced" ;;
            --width-unit|--height-unit)
                values="pixels percent" ;;
            --resize-type)
                values="allimages largeimages" ;;
            --resize-algorithm)
                values="box bilinear bspline bicubic catmullrom lanczos" ;;
            --wm-font-style)
                values="regular bold italic bolditalic" ;;
            --wm-font-effect)
                values="none underline strikethrought" ;;
            --wm-text-alignment)
                values="left center right" ;;
            --wm-text-boundary|--wm-image-boundary)
                values="image frame" ;;
            --wm-text-position|--wm-image-position)
                values="topleft topcenter topright middleleft middlecenter middleright bottomleft bottomcenter bottomright" ;;
            --wm-text-size|--wm-image-size)
                values="fixed" ;;
            --file-timestamp)
                values="current original custom" ;;
            *)
                return
                ;;
        esac
        COMPREPLY=($(compgen -W "$values" -- "${cur,,}"))
        return
    fi

    if [[ $cur == -* ]]; then
        local options="-? -c -d -h -i -o -p -q -v -T -U
            --bmp-bpp= --bmp-color-table= --bmp-compression= --brightness= --contrast=
            --conversion= --dds-alpha-color= --dds-alpha= --dds-bpp= --dds-exposure=
            --dds-hdr= --dds-layer= --dds-layers= --dds-load-as= --dds-mip=
            --dds-normal-z= --debug --dry-run --exr-bpp=
            --exr-compression= --file-timestamp-custom= --file-timestamp=
            --filename-mask= --flip-horizontal --flip-vertical --fr-solid-bottom-color=
            --fr-solid-bottom= --fr-solid-left-color= --fr-solid-left=
            --fr-solid-opacity= --fr-solid-right-color= --fr-solid-right=
            --fr-solid-top-color= --fr-solid-top= --gamma= --gif-bpp=
            --gif-frame-loading= --greyscale --hdr-bpp= --height-unit= --height= --help
            --ico-bpp= --ico-frame-loading= --input= --invert --j2k-bpp= --jng-bpp=
            --jp2-bpp= --jpg-bpp= --jpg-chroma= --jpg-quality= --jpg-save-as=
            --jxr-bpp= --keep-aspect-ratio --no-subfolders --output= --pause --pbm-bpp=
            --pcx-bpp= --pfm-bpp= --pgm-bpp= --png-bpp= --png-compression=
            --png-interlaced --ppm-bpp= --profile= --psd-bpp= --quiet
            --raw-header-size= --raw-height= --raw-load-as= --raw-tone-mapping=
            --raw-width= --report= --resize-algorithm= --resize-type=
            --rotation-back-color= --rotation-type= --rotation= --shard= --skip-existing
            --tga-bpp= --tga-compression= --threads=
            --threshold= --tiff-bpp= --tiff-color-model= --tiff-compression=
            --tiff-frame-loading= --version --wbmp-bpp= --webp-bpp= --width-unit=
            --width= --wm-back-color= --wm-back-opacity= --wm-font-color=
            --wm-font-effect= --wm-font-leading= --wm-font-size= --wm-font-style=
            --wm-font= --wm-image-boundary= --wm-image-greyscale --wm-image-opacity=
            --wm-image-position= --wm-image-rotation= --wm-image-size=
            --wm-image-x-offset= --wm-image-y-offset= --wm-image= --wm-text-alignment=
            --wm-text-antialiasing --wm-text-boundary= --wm-text-opacity=
            --wm-text-padding= --wm-text-position= --wm-text-rotation= --wm-text-size=
            --wm-text-x-offset= --wm-text-y-offset= --wm-text= --xpm-bpp="
        COMPREPLY=($(compgen -W "$options" -- "$cur"))
        # Option names are not case-sensitive: --JPG-Q completes as --jpg-quality=.
        ((${#COMPREPLY[@]})) || COMPREPLY=($(compgen -W "$options" -- "${cur,,}"))
        [[ ${#COMPREPLY[@]} -eq 1 && ${COMPREPLY[0]} == *= ]] && compopt -o nospace
        return
    fi

    # Other words are inputs too: converted beside -i, queued in the desktop window without.
    _filedir '@(dds|txt|lst)'
} &&
    complete -F _tavrosine tavrosine

# ex: filetype=sh
