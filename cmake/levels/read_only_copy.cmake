# Puts FROM into the folder TO as a read-only file of the same name, replacing a copy already there
# (a read-only file cannot be written over, but it can be removed).
get_filename_component(name ${FROM} NAME)
file(REMOVE ${TO}/${name})
file(COPY ${FROM} DESTINATION ${TO} FILE_PERMISSIONS OWNER_READ GROUP_READ WORLD_READ)
