ALL_FILES = []
def make_all(d):
    pass
