#!/usr/bin/env bash
# Fails when a source file includes a header of a layer it may not use:
#   platform <- data <- formkit <- lookups <- sheets <- forms <- shell
#   print and export use data and platform only;
# and when the code without widgets includes one: data, print, export and the core of
# src/platform (the files that CMakeLists.txt lists in TOLVA_CORE_FILES) include no
# header of Qt Widgets or Qt Gui and, of src/platform, only the core's headers.
# (CMakeLists.txt checks that their libraries link neither.)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root/src"

declare -A allowed=(
  [platform]="platform"
  [data]="data platform"
  [formkit]="formkit data platform"
  [lookups]="lookups formkit data platform"
  [sheets]="sheets lookups formkit data platform"
  [forms]="forms sheets lookups formkit data platform"
  [print]="print data platform"
  [export]="export data platform"
  [shell]="shell forms sheets lookups formkit print export data platform"
)

# The core's files, as the build lists them.
core=" $(sed -n '/^set(TOLVA_CORE_FILES/,/^)/p' "$root/CMakeLists.txt" | sed '1d;$d' | tr -s ' \n' ' ') "
if [ "$core" = "  " ] || [ "$core" = " " ]; then
  echo "CMakeLists.txt: the list TOLVA_CORE_FILES is not found"
  exit 1
fi
for f in $core; do
  [ -f "platform/$f" ] || { echo "CMakeLists.txt: the core's file src/platform/$f is missing"; exit 1; }
done

# Whether a Qt header belongs to Qt Widgets or Qt Gui: looked up in Qt's own headers
# when Qt is at hand, else known by its name.
qt_headers="$( (qtpaths6 --query QT_INSTALL_HEADERS || qmake6 -query QT_INSTALL_HEADERS) 2>/dev/null | head -n1 || true)"
[ -n "$qt_headers" ] && [ -d "$qt_headers/QtWidgets" ] || qt_headers=""
widget_names='^Q(Widget|Dialog|MessageBox|Application|GuiApplication|LineEdit|ComboBox|Label|PushButton|TableView|FileDialog|Cursor|Font|FontMetrics|Screen|KeyEvent|MouseEvent|Painter|DesktopServices|Layout|GridLayout)$'
is_widget_header() {
  local inc="$1"
  case "$inc" in
    QtWidgets|QtWidgets/*|QtGui|QtGui/*) return 0 ;;
    Q*) ;;
    *) return 1 ;;
  esac
  if [ -n "$qt_headers" ]; then
    [ -e "$qt_headers/QtWidgets/$inc" ] || [ -e "$qt_headers/QtGui/$inc" ]
  else
    [[ "$inc" =~ $widget_names ]]
  fi
}

status=0
for layer in "${!allowed[@]}"; do
  [ -d "$layer" ] || continue
  while IFS= read -r -d '' file; do
    widget_free=false
    case "$layer" in
      data|print|export) widget_free=true ;;
      platform) case "$core" in *" ${file#platform/} "*) widget_free=true ;; esac ;;
    esac
    while IFS= read -r inc; do
      [ -n "$inc" ] || continue
      top="${inc%%/*}"
      if [ "$top" != "$inc" ] && [ -d "$top" ]; then
        case " ${allowed[$layer]} " in
          *" $top "*) ;;
          *) echo "src/$file: $layer may not include $inc"; status=1 ;;
        esac
      fi
      if $widget_free; then
        if is_widget_header "$inc"; then
          echo "src/$file: code without widgets may not include $inc"; status=1
        elif [ "$top" = "platform" ]; then
          case "$core" in
            *" ${inc#platform/} "*) ;;
            *) echo "src/$file: code without widgets may not include $inc (not of the core)"; status=1 ;;
          esac
        fi
      fi
    done < <(sed -n -E 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]([^>"]+)[>"].*/\1/p' "$file")
  done < <(find "$layer" -type f \( -name '*.h' -o -name '*.cpp' \) -print0)
done
[ "$status" -eq 0 ] && echo "Layers: every include goes downwards; data, print, export and the core use no widgets."
exit "$status"
