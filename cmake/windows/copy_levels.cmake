# Copies the shipped levels (map<N>.map) from FROM to TO: scores and edited maps left in the build
# folder by tests or play stay behind.
file(GLOB levels ${FROM}/map*.map)
foreach(level ${levels})
  get_filename_component(name ${level} NAME)
  if(name MATCHES "^map[0-9]\\.map$")
    file(COPY ${level} DESTINATION ${TO})
  endif()
endforeach()
