# Copies the shipped files into the game directory. HORSES.VD is the player's
# stable of record once it is there, so it is copied only when missing, and
# through a file beside it renamed into place: a copy cut short (a full disk)
# leaves no half stable that the game would keep.
file(GLOB files "${SRC}/*.WAV" "${SRC}/VD.HLP")
foreach(f ${files})
  get_filename_component(name ${f} NAME)
  file(COPY_FILE ${f} ${DST}/${name} ONLY_IF_DIFFERENT)
endforeach()
if(EXISTS "${SRC}/HORSES.VD" AND NOT EXISTS "${DST}/HORSES.VD")
  file(COPY_FILE "${SRC}/HORSES.VD" "${DST}/HORSES.VD.new" RESULT copied)
  if(NOT copied STREQUAL "0")
    file(REMOVE "${DST}/HORSES.VD.new")
    message(FATAL_ERROR "Could not copy HORSES.VD into ${DST}: ${copied}")
  endif()
  file(RENAME "${DST}/HORSES.VD.new" "${DST}/HORSES.VD")
endif()
