# Shared by the scripts that run the fuzz targets (source it from the
# repository root).

# Longest input per fuzz target, fitted to its format: the motor file readers
# need room for deeply nested XML, the model and the font texture for the
# shipped files; the rest stay small so that the fuzzer mutates structure.
fuzz_max_len() {
  case "$1" in
    fuzz_motorxml|fuzz_shellparsers|fuzz_motormaxangles) echo 262144 ;;
    fuzz_modelimport) echo 131072 ;;
    fuzz_fonttexture) echo 140000 ;;
    fuzz_actionfilecontainer|fuzz_actionfileparser|fuzz_layermanager|fuzz_tgaimage) echo 65536 ;;
    fuzz_singleinstance) echo 4096 ;;
    *) echo 16384 ;;
  esac
}

# Copies the shipped robot files that a target reads into a working corpus.
fuzz_add_shipped_seeds() { # target corpus-folder
  case "$1" in
    fuzz_tgaimage) cp resources/robot/robot_face.tga "$2/" ;;
    fuzz_motorxml|fuzz_shellparsers|fuzz_motormaxangles) cp resources/robot/Mirvok7.xml "$2/" ;;
    fuzz_modelimport) cp resources/robot/Mirvok7.fbx "$2/" ;;
    fuzz_fonttexture) cp resources/robot/FBX_ASCII_TEXTURE "$2/" ;;
  esac
}

# The committed seed corpus of a target (written by tools/fuzzseeds), if any.
fuzz_seed_dir() {
  [ -d "tests/fuzz/corpus/$1" ] && echo "tests/fuzz/corpus/$1"
  return 0
}
