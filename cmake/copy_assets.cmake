# Copies the shipped files into the game directory. HORSES.VD is the player's
# stable of record once it is there, so it is copied only when missing.
file(GLOB files "${SRC}/*.WAV" "${SRC}/VD.HLP")
foreach(f ${files})
  get_filename_component(name ${f} NAME)
  file(COPY_FILE ${f} ${DST}/${name} ONLY_IF_DIFFERENT)
endforeach()
if(EXISTS "${SRC}/HORSES.VD" AND NOT EXISTS "${DST}/HORSES.VD")
  file(COPY_FILE "${SRC}/HORSES.VD" "${DST}/HORSES.VD")
endif()
